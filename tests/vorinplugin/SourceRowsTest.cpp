#include "CatalogProxy/SourceRows.h"
#include "CatalogProxy/Highlight.h"
#include "CatalogProxy/KeywordsFilter.h"
#include "CatalogTestData.h"
#include "QtTestPrinters.h"
#include "StandardsCatalogModel.h"

#include <QIdentityProxyModel>

#include <gtest/gtest.h>

namespace {

using CatalogProxy::SourceRows;

QAbstractProxyModel &over(QAbstractItemModel &model, QAbstractProxyModel &proxy)
{
    proxy.setSourceModel(&model);
    return proxy;
}

// The rows of one catalogue model twice: as the model kept them, through the highlight over it,
// and as a walk finds them, through a plain proxy the model keeps nothing for.
struct KeptAndWalked
{
    explicit KeptAndWalked(StandardsCatalogModel &model)
        : kept(over(model, highlight))
        , walked(over(model, plain))
    {}

    CatalogProxy::Highlight highlight{nullptr};
    QIdentityProxyModel plain;
    const SourceRows kept;
    const SourceRows walked;
};

// The rows of the catalogue model or of the highlight over it come from what the model kept as it
// built them; those of any other model from walking it. Both describe the same rows alike.
TEST(SourceRowsTest, theRowsTheCatalogueKeptAreTheRowsAWalkFinds)
{
    const auto catalogue = sampleCatalogue();
    for (const bool list : {false, true}) {
        StandardsCatalogModel model(*catalogue, nullptr, list ? "G11" : rootCatalogItemId, list);
        const KeptAndWalked rows(model);
        const SourceRows &kept = rows.kept;
        const SourceRows &walked = rows.walked;

        ASSERT_EQ(kept.size(), walked.size()) << list;
        ASSERT_EQ(kept.size(), shownRows(model).size()) << list;
        for (int slot = 0; slot < kept.size(); ++slot) {
            EXPECT_EQ(kept.parentSlot(slot), walked.parentSlot(slot)) << slot;
            EXPECT_EQ(kept.rowNumber(slot), walked.rowNumber(slot)) << slot;
            EXPECT_EQ(kept.id(slot), walked.id(slot)) << slot;
            for (const int column : {0, 1, 2, 3})
                EXPECT_EQ(kept.text(slot, column), walked.text(slot, column)) << slot;
            EXPECT_EQ(kept.parentIndex(slot), rows.highlight.mapFromSource(rows.plain.mapToSource(
                                                  walked.parentIndex(slot))));
            EXPECT_EQ(kept.childSlot(kept.parentIndex(slot), kept.rowNumber(slot)), slot);
            EXPECT_EQ(walked.childSlot(walked.parentIndex(slot), walked.rowNumber(slot)), slot);
        }
        EXPECT_EQ(kept.childSlot(QModelIndex(), model.rowCount()), -1);
    }
}

// Rows share an id when the catalogue lists a code more than once, or when two codes of ill-formed
// bytes read as the same text. The rows the catalogue model kept find them as a walk of every row
// does.
TEST(SourceRowsTest, theKeptRowsFindTheRowsThatShareAnId)
{
    const auto catalogue = sampleCatalogue();
    for (auto item :
         {catalogItem("S3", "G2", "Опалубка снова", "06-02-002"),
          catalogItem("X\xff", "G3", "Первый", "01"), catalogItem("X\xfe", "G3", "Второй", "02"),
          catalogItem("X\xd0\xaf", "G3", "Третий", "03")})
        catalogue->add(item);
    StandardsCatalogModel model(*catalogue, nullptr, rootCatalogItemId, false);
    const KeptAndWalked rows(model);
    const SourceRows &kept = rows.kept;
    const SourceRows &walked = rows.walked;

    EXPECT_TRUE(kept.idShared());
    QStringList sharing;
    for (int slot = 0; slot < kept.size(); ++slot) {
        EXPECT_EQ(kept.firstWithSameId(slot), walked.firstWithSameId(slot)) << slot;
        if (kept.firstWithSameId(slot) != slot)
            sharing << kept.id(kept.firstWithSameId(slot)) + " " + kept.id(slot);
    }
    EXPECT_EQ(sharing, QStringList({"S3 S3", QStringLiteral("X\uFFFD X\uFFFD")}));
}

TEST(SourceRowsTest, everyRowIsVisitedAfterTheRowsBelowIt)
{
    const auto catalogue = sampleCatalogue();
    StandardsCatalogModel tree(*catalogue, nullptr, rootCatalogItemId, false);
    const SourceRows rows(tree);
    QStringList visited;
    rows.forEachBelowFirst([&](int slot) { visited << rows.id(slot); });
    EXPECT_EQ(visited, QStringList({"S1", "S2", "S3", "G11", "G1", "S4", "S5", "G2", "G3"}));
}

// What the catalogue model kept as it was built no longer holds once its data changed: a search
// then reads the texts the model shows.
TEST(SourceRowsTest, aSearchFindsATextChangedInTheModel)
{
    const auto catalogue = sampleCatalogue();
    StandardsCatalogModel tree(*catalogue, nullptr, rootCatalogItemId, false);
    CatalogProxy::Highlight highlight(nullptr);
    highlight.setSourceModel(&tree);
    CatalogProxy::KeywordsFilter filter;
    filter.setSourceModel(&highlight);
    filter.setKeywords(QStringLiteral("кладка"));
    ASSERT_EQ(shownRows(filter), QStringList());

    tree.setData(findRow(tree, "S3"), QStringLiteral("Кладка стен"));
    filter.setKeywords(QStringLiteral("кладка"));
    EXPECT_EQ(shownRows(filter), QStringList({"G1", "G1/G11", "G1/G11/S3"}));
    EXPECT_FALSE(tree.appendedRows());
}

} // namespace

#include "CatalogProxy/AssignedFilter.h"
#include "CatalogProxy/Highlight.h"
#include "CatalogProxy/KeywordsFilter.h"
#include "CatalogTestData.h"
#include "QtTestPrinters.h"
#include "StandardsCatalogModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Mode = QAbstractItemModelTester::FailureReportingMode;

class CatalogFiltersTest : public ::testing::Test
{
protected:
    std::shared_ptr<WebService::StandardsCatalog> catalogue = sampleCatalogue();
    StandardsCatalogModel tree{*catalogue, nullptr, rootCatalogItemId, false};
};

TEST_F(CatalogFiltersTest, aFilterWithoutPredicateShowsNothing)
{
    CatalogProxy::PrivateIdFilter filter;
    filter.setSourceModel(&tree);
    QSignalSpy filtered(&filter, &CatalogProxy::PrivateIdFilter::filtered);
    filter.updateFilter();
    EXPECT_EQ(filter.rowCount(), 0);
    EXPECT_EQ(filtered.count(), 0);
}

// Whatever matches is shown with its groups; the standards of a matching group only when they
// match themselves. The predicate is asked once per source row, not for a row whose
// descendant matched.
TEST_F(CatalogFiltersTest, aPredicateShowsTheMatchingRowsWithTheirGroups)
{
    CatalogProxy::PrivateIdFilter filter;
    filter.setSourceModel(&tree);
    QAbstractItemModelTester tester(&filter, Mode::Fatal);
    QSignalSpy filtered(&filter, &CatalogProxy::PrivateIdFilter::filtered);
    QStringList asked;
    filter.setPredicate([&asked](QAbstractItemModel *source, const QModelIndex &parent, int row) {
        const QString id = StandardsCatalogModel::itemIdOf(source->index(row, 0, parent));
        asked << id;
        return id == "S2" || id == "G2";
    });
    EXPECT_EQ(shownRows(filter), QStringList({"G1", "G1/G11", "G1/G11/S2", "G2"}));
    EXPECT_EQ(asked, QStringList({"S1", "S2", "S3", "S4", "S5", "G2", "G3"}));
    EXPECT_EQ(filtered.count(), 1);

    asked.clear();
    filter.updateFilter();
    EXPECT_EQ(asked.size(), 7);
    EXPECT_EQ(filtered.count(), 2);
}

struct KeywordsCase
{
    const char *keywords;
    QStringList rows;
};

class KeywordsFilterTest
    : public CatalogFiltersTest
    , public ::testing::WithParamInterface<KeywordsCase>
{
};

TEST_P(KeywordsFilterTest, matchesTheWholeTextAsACaseInsensitivePatternInNameOrKey)
{
    CatalogProxy::KeywordsFilter filter;
    filter.setSourceModel(&tree);
    QAbstractItemModelTester tester(&filter, Mode::Fatal);
    filter.setKeywords(GetParam().keywords);
    EXPECT_EQ(shownRows(filter), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Keywords, KeywordsFilterTest,
                         ::testing::Values(
                             // Lower case finds the capitalised name, anywhere in it.
                             KeywordsCase{"бетонир", {"G1", "G1/S1", "G1/G11", "G1/G11/S2"}},
                             KeywordsCase{"ОПАЛУБ", {"G1", "G1/G11", "G1/G11/S3"}},
                             // The key column: a matching group shows without its standards.
                             KeywordsCase{"06-02$", {"G1", "G1/G11"}},
                             KeywordsCase{"15-02-00[2-9]", {"G2", "G2/S5"}},
                             // Not split into words: both words must stand together.
                             KeywordsCase{"плит бетон", {}},
                             KeywordsCase{"плит|стен", {"G1", "G1/S1", "G1/G11", "G1/G11/S2"}},
                             // An invalid pattern matches nothing.
                             KeywordsCase{"[бет", {}}));

TEST_F(CatalogFiltersTest, theAssignedFilterShowsWhatAnyOfTheObjectsCarries)
{
    std::map<TolvoObjectId, std::set<std::string>> assignments{{5, {"S1", "S4"}}, {17, {"S2"}}};
    CatalogProxy::AssignedFilter filter(
        [&assignments](TolvoObjectId object) { return assignments[object]; });
    filter.setSourceModel(&tree);
    QAbstractItemModelTester tester(&filter, Mode::Fatal);

    filter.setObjects({});
    EXPECT_EQ(shownRows(filter), QStringList());

    filter.setObjects({5, 17, 5});
    EXPECT_EQ(shownRows(filter),
              QStringList({"G1", "G1/S1", "G1/G11", "G1/G11/S2", "G2", "G2/S4"}));

    // The same selection filters again, for the assignments may have changed.
    QSignalSpy filtered(&filter, &CatalogProxy::PrivateIdFilter::filtered);
    assignments[17] = {};
    filter.setObjects({5, 17, 5});
    EXPECT_EQ(filtered.count(), 1);
    EXPECT_EQ(shownRows(filter), QStringList({"G1", "G1/S1", "G2", "G2/S4"}));
}

// The rows whose flags the filter gives otherwise than the model below it, as "G1/G11".
QStringList rowsWithOtherFlags(const QAbstractProxyModel &filter,
                               const QModelIndex &parent = QModelIndex(),
                               const QString &path = QString())
{
    QStringList rows;
    for (int row = 0; row < filter.rowCount(parent); ++row) {
        const QModelIndex index = filter.index(row, 0, parent);
        const QString rowPath = path + StandardsCatalogModel::itemIdOf(index);
        for (int column = 0; column < filter.columnCount(parent); ++column) {
            const QModelIndex cell = index.siblingAtColumn(column);
            if (filter.flags(cell) != filter.sourceModel()->flags(filter.mapToSource(cell)))
                rows << rowPath + "@" + QString::number(column);
        }
        rows << rowsWithOtherFlags(filter, index, rowPath + "/");
    }
    return rows;
}

// The filter tells a view the flags of the rows it shows, among them which rows never have rows
// below them, whatever it showed before, whatever joined its source, and also after the model
// changed a row's flags.
TEST_F(CatalogFiltersTest, aFilterGivesTheFlagsOfItsRows)
{
    CatalogProxy::KeywordsFilter filter;
    filter.setSourceModel(&tree);
    filter.setKeywords("о");
    ASSERT_EQ(shownRows(filter).size(), 7);
    EXPECT_EQ(rowsWithOtherFlags(filter), QStringList());
    EXPECT_FALSE(filter.flags(findRow(filter, "G1")).testFlag(Qt::ItemNeverHasChildren));
    EXPECT_TRUE(filter.flags(findRow(filter, "S1")).testFlag(Qt::ItemNeverHasChildren));
    EXPECT_TRUE(filter.flags(findRow(filter, "G3")).testFlag(Qt::ItemNeverHasChildren));

    // A group's standards leave, and another group's rows, standards and groups, arrive.
    for (const char *keywords : {"штукатурка", "перекрытия", "а", "бетон", "."}) {
        filter.setKeywords(keywords);
        EXPECT_EQ(rowsWithOtherFlags(filter), QStringList()) << keywords;
    }

    QStandardItem *roof = tree.itemFromIndex(findRow(tree, "G3"));
    auto *tiles = new QStandardItem(QStringLiteral("Черепица"));
    tiles->setData(QStringLiteral("S6"), StandardsCatalogModel::ItemIdRole);
    tiles->setFlags(tiles->flags() | Qt::ItemNeverHasChildren);
    roof->setFlags(roof->flags() & ~Qt::ItemNeverHasChildren);
    roof->appendRow({tiles, new QStandardItem(QStringLiteral("12-01-001"))});
    EXPECT_EQ(rowsWithOtherFlags(filter), QStringList());
    filter.setKeywords(".");
    EXPECT_EQ(rowsWithOtherFlags(filter), QStringList());

    tree.itemFromIndex(findRow(tree, "S1"))->setFlags(Qt::ItemIsEnabled);
    EXPECT_EQ(filter.flags(findRow(filter, "S1")), Qt::ItemIsEnabled);
    EXPECT_EQ(rowsWithOtherFlags(filter), QStringList());

    StandardsCatalogModel flat(*catalogue, nullptr, "G1", true);
    filter.setSourceModel(&flat);
    filter.setKeywords("о");
    EXPECT_EQ(rowsWithOtherFlags(filter), QStringList());
}

// A filter that chooses among the rows of a model below the filter before it gives the flags of
// the rows it shows alike, also while that filter changes what it lets through.
TEST_F(CatalogFiltersTest, aChainedFilterGivesTheFlagsOfItsRows)
{
    CatalogProxy::KeywordsFilter first;
    CatalogProxy::KeywordsFilter second;
    for (CatalogProxy::KeywordsFilter *filter : {&first, &second})
        filter->setChoiceSource(&tree);
    first.setSourceModel(&tree);
    second.setSourceModel(&first);
    first.setKeywords(".");
    second.setKeywords("о");
    ASSERT_EQ(shownRows(second).size(), 7);
    EXPECT_EQ(rowsWithOtherFlags(second), QStringList());
    EXPECT_TRUE(second.flags(findRow(second, "S1")).testFlag(Qt::ItemNeverHasChildren));
    EXPECT_FALSE(second.flags(findRow(second, "G1")).testFlag(Qt::ItemNeverHasChildren));

    for (const char *keywords : {"штукатурка", "кровля", "а", "бетон", "."}) {
        first.setKeywords(keywords);
        EXPECT_EQ(rowsWithOtherFlags(second), QStringList()) << keywords;
    }
}

// A new source is filtered by the ids found before, without asking the predicate again.
TEST_F(CatalogFiltersTest, aNewSourceIsFilteredByTheIdsAlreadyAccepted)
{
    StandardsCatalogModel flat(*catalogue, nullptr, rootCatalogItemId, true);
    CatalogProxy::KeywordsFilter filter;
    filter.setSourceModel(&tree);
    filter.setKeywords("бетонир");
    filter.setSourceModel(&flat);
    EXPECT_EQ(shownRows(filter), QStringList({"S1", "S2"}));
}

// Rows are accepted by id: a row that shares the id of a matching row is shown with it. Rows that
// join the source later are filtered by the ids already accepted, and the next keyword walks them.
TEST_F(CatalogFiltersTest, aSearchAcceptsRowsByIdAndWalksTheRowsThatJoinedItsSource)
{
    CatalogProxy::KeywordsFilter filter;
    filter.setSourceModel(&tree);
    QAbstractItemModelTester tester(&filter, Mode::Fatal);
    filter.setKeywords("опалубка");
    ASSERT_EQ(shownRows(filter), QStringList({"G1", "G1/G11", "G1/G11/S3"}));

    // A second row of S3 under the same group, with a name of its own.
    QStandardItem *floors = tree.itemFromIndex(findRow(tree, "G11"));
    auto *other = new QStandardItem(QStringLiteral("Другая работа"));
    other->setData(QStringLiteral("S3"), StandardsCatalogModel::ItemIdRole);
    floors->appendRow({other, new QStandardItem(QStringLiteral("99-99-999"))});
    EXPECT_EQ(shownRows(filter), QStringList({"G1", "G1/G11", "G1/G11/S3", "G1/G11/S3"}));

    filter.setKeywords("другая");
    EXPECT_EQ(shownRows(filter), QStringList({"G1", "G1/G11", "G1/G11/S3", "G1/G11/S3"}))
        << "the first S3 shares the id of the row that matches";
    filter.setKeywords("штукатурка");
    EXPECT_EQ(shownRows(filter), QStringList({"G2", "G2/S4", "G2/S5"}));
}

// A row that stays shown keeps its persistent indexes, in every column, through a new choice
// that moves it and through a row joining the source before it; a row that leaves loses them.
TEST_F(CatalogFiltersTest, aRowThatStaysShownKeepsItsPersistentIndexes)
{
    CatalogProxy::KeywordsFilter filter;
    filter.setSourceModel(&tree);
    QAbstractItemModelTester tester(&filter, Mode::Fatal);
    filter.setKeywords("бетонир");
    ASSERT_EQ(shownRows(filter), QStringList({"G1", "G1/S1", "G1/G11", "G1/G11/S2"}));
    const QPersistentModelIndex plates(findRow(filter, "S2"));
    const QPersistentModelIndex platesKey(findRow(filter, "S2").siblingAtColumn(1));
    const QPersistentModelIndex walls(findRow(filter, "S1"));
    const QPersistentModelIndex floors(findRow(filter, "G11"));

    filter.setKeywords("плит|опалуб");
    ASSERT_EQ(shownRows(filter), QStringList({"G1", "G1/G11", "G1/G11/S2", "G1/G11/S3"}));
    EXPECT_FALSE(walls.isValid());
    EXPECT_EQ(floors, findRow(filter, "G11"));
    EXPECT_EQ(floors.row(), 0) << "the row above it left";
    EXPECT_EQ(plates, findRow(filter, "S2"));
    EXPECT_EQ(platesKey.data().toString(), "06-02-001");

    // A row of an accepted id joins the source above S2.
    auto *formwork = new QStandardItem(QStringLiteral("Опалубка стен"));
    formwork->setData(QStringLiteral("S3"), StandardsCatalogModel::ItemIdRole);
    tree.itemFromIndex(findRow(tree, "G11"))
        ->insertRow(0, {formwork, new QStandardItem(QStringLiteral("06-02-003"))});
    ASSERT_EQ(shownRows(filter),
              QStringList({"G1", "G1/G11", "G1/G11/S3", "G1/G11/S2", "G1/G11/S3"}));
    EXPECT_EQ(plates, findRow(filter, "S2"));
    EXPECT_EQ(plates.row(), 1);
    EXPECT_EQ(platesKey.data().toString(), "06-02-001");
}

// A view hears of a changed text of a row the filter shows, as of that row, and of nothing for a
// row it does not show; the columns keep their titles when no row is shown.
TEST_F(CatalogFiltersTest, aViewHearsOfTheShownRowsChangesAndKeepsItsColumnTitles)
{
    CatalogProxy::KeywordsFilter filter;
    filter.setSourceModel(&tree);
    QAbstractItemModelTester tester(&filter, Mode::Fatal);
    filter.setKeywords("штукатурка");
    QSignalSpy changed(&filter, &QAbstractItemModel::dataChanged);

    tree.setData(findRow(tree, "S5").siblingAtColumn(1), QStringLiteral("15-02-005"));
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex shownKey = findRow(filter, "S5").siblingAtColumn(1);
    EXPECT_EQ(changed.first().at(0).toModelIndex(), shownKey);
    EXPECT_EQ(changed.first().at(1).toModelIndex(), shownKey);
    EXPECT_EQ(shownKey.data().toString(), "15-02-005");

    tree.setData(findRow(tree, "S1"), QStringLiteral("Бетонирование фундаментов"));
    EXPECT_EQ(changed.count(), 1);

    filter.setKeywords("нет такой работы");
    ASSERT_EQ(filter.rowCount(), 0);
    for (int column = 0; column < tree.columnCount(); ++column)
        EXPECT_EQ(filter.headerData(column, Qt::Horizontal),
                  tree.headerData(column, Qt::Horizontal))
            << column;
}

// A filter whose source goes shows nothing rather than rows of a model that is no more.
TEST_F(CatalogFiltersTest, aFilterWhoseSourceGoesShowsNothing)
{
    auto highlight = std::make_unique<CatalogProxy::Highlight>(nullptr);
    highlight->setSourceModel(&tree);
    CatalogProxy::KeywordsFilter filter;
    filter.setSourceModel(highlight.get());
    filter.setKeywords("бетонир");
    ASSERT_EQ(filter.rowCount(), 1);

    highlight.reset();
    EXPECT_EQ(filter.rowCount(), 0);
    EXPECT_EQ(shownRows(filter), QStringList());
}

} // namespace

#include "StandardsCatalogModel.h"
#include "CapturedLog.h"
#include "CatalogTestData.h"
#include "QtTestPrinters.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

using Mode = QAbstractItemModelTester::FailureReportingMode;

QStringList headerLabels(const QAbstractItemModel &model)
{
    QStringList labels;
    for (int column = 0; column < model.columnCount(); ++column)
        labels << model.headerData(column, Qt::Horizontal).toString();
    return labels;
}

QStringList rowTexts(const QAbstractItemModel &model, const QModelIndex &index)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << index.siblingAtColumn(column).data().toString();
    return texts;
}

TEST(StandardsCatalogModelTest, anEmptyCatalogueGivesTheFourHeadersAndNoRows)
{
    const WebService::StandardsCatalog empty;
    for (const bool list : {false, true}) {
        const StandardsCatalogModel model(empty, nullptr, rootCatalogItemId, list);
        EXPECT_EQ(headerLabels(model), QStringList({"Наименование", "Шифр", "Ед. изм.", "Тип"}));
        EXPECT_EQ(model.rowCount(), 0);
    }
}

TEST(StandardsCatalogModelTest, theTreeHoldsEveryItemInCatalogueOrderWithItsTextsAndId)
{
    const auto catalogue = sampleCatalogue();
    StandardsCatalogModel model(*catalogue, nullptr, rootCatalogItemId, false);
    QAbstractItemModelTester tester(&model, Mode::Fatal);

    EXPECT_EQ(shownRows(model), QStringList({"G1", "G1/S1", "G1/G11", "G1/G11/S2", "G1/G11/S3",
                                             "G2", "G2/S4", "G2/S5", "G3"}));
    const QModelIndex g11 = model.index(1, 0, model.index(0, 0));
    const QModelIndex s3 = model.index(1, 0, g11);
    EXPECT_EQ(rowTexts(model, s3), QStringList({"Опалубка", "06-02-002", "м3", "ГЭСН"}));
    EXPECT_EQ(s3.data(StandardsCatalogModel::ItemIdRole).toString(), "S3");
    EXPECT_EQ(StandardsCatalogModel::itemIdOf(s3.siblingAtColumn(2)), "S3");
    // Only the column-0 item carries the id, and nothing but texts is set.
    EXPECT_FALSE(s3.siblingAtColumn(1).data(StandardsCatalogModel::ItemIdRole).isValid());
    EXPECT_FALSE(s3.data(Qt::FontRole).isValid());
    EXPECT_FALSE(s3.data(Qt::DecorationRole).isValid());
    // Equal names keep the catalogue's order: the model never sorts.
    const QModelIndex g2 = model.index(1, 0);
    EXPECT_EQ(StandardsCatalogModel::itemIdOf(model.index(0, 0, g2)), "S4");
    EXPECT_EQ(StandardsCatalogModel::itemIdOf(model.index(1, 0, g2)), "S5");
    // A group without standards is a row without children.
    EXPECT_FALSE(model.hasChildren(model.index(2, 0)));
}

TEST(StandardsCatalogModelTest, aTreeBelowAnItemStartsAtItsChildren)
{
    const auto catalogue = sampleCatalogue();
    const StandardsCatalogModel model(*catalogue, nullptr, "G1", false);
    EXPECT_EQ(shownRows(model), QStringList({"S1", "G11", "G11/S2", "G11/S3"}));
}

TEST(StandardsCatalogModelTest, aTreeBelowAnUnknownIdOrALeafHasNoRows)
{
    const auto catalogue = sampleCatalogue();
    for (const char *root : {"unknown", "S1"}) {
        const StandardsCatalogModel model(*catalogue, nullptr, root, false);
        EXPECT_EQ(model.rowCount(), 0) << root;
        EXPECT_EQ(model.columnCount(), 4) << root;
    }
}

struct FlatCase
{
    const char *root;
    QStringList rows;
};

class StandardsCatalogFlatListTest : public ::testing::TestWithParam<FlatCase>
{
};

// The flat list: the path from the top level down to the root item, then the leaves below it
// all at one level under that path (an empty group counts as a leaf).
TEST_P(StandardsCatalogFlatListTest, showsThePathToTheRootAndTheLeavesBelowIt)
{
    const auto catalogue = sampleCatalogue();
    StandardsCatalogModel model(*catalogue, nullptr, GetParam().root, true);
    QAbstractItemModelTester tester(&model, Mode::Fatal);
    EXPECT_EQ(shownRows(model), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Roots, StandardsCatalogFlatListTest,
    ::testing::Values(FlatCase{"00000000-0000-0000-0000-000000000000",
                               {"S1", "S2", "S3", "S4", "S5", "G3"}},
                      FlatCase{"G1", {"G1", "G1/S1", "G1/S2", "G1/S3"}},
                      FlatCase{"G11", {"G1", "G1/G11", "G1/G11/S2", "G1/G11/S3"}},
                      FlatCase{"S2", {"G1", "G1/G11", "G1/G11/S2"}}, FlatCase{"G3", {"G3"}}));

// Broken group links in the service's data: an item listed inside itself, groups that name
// each other, a group the catalogue does not know. Each still gives a finite model.
TEST(StandardsCatalogModelTest, groupLinksThatLoopOrBreakOffGiveAFiniteModel)
{
    WebService::StandardsCatalog catalogue;
    for (auto item :
         {catalogItem("A", rootCatalogItemId, "Группа", "01"),
          catalogItem("A", "A", "Группа снова", "01"), catalogItem("S1", "A", "Норматив", "01-001"),
          catalogItem("L1", "L2", "Петля 1", "02"), catalogItem("L2", "L1", "Петля 2", "03"),
          catalogItem("S2", "L1", "Норматив в петле", "02-001"),
          catalogItem("O1", "missing", "Сирота", "04"),
          catalogItem("S3", "O1", "Норматив сироты", "04-001")})
        catalogue.add(item);

    EXPECT_EQ(shownRows(StandardsCatalogModel(catalogue, nullptr, rootCatalogItemId, false)),
              QStringList({"A", "A/A", "A/S1"}));
    EXPECT_EQ(shownRows(StandardsCatalogModel(catalogue, nullptr, "A", true)),
              QStringList({"A", "A/S1"}));
    EXPECT_EQ(shownRows(StandardsCatalogModel(catalogue, nullptr, "S2", true)),
              QStringList({"L2", "L2/L1", "L2/L1/S2"}));
    EXPECT_EQ(shownRows(StandardsCatalogModel(catalogue, nullptr, "O1", true)),
              QStringList({"O1", "O1/S3"}));
}

bool saysItNeverHasRows(const QModelIndex &index)
{
    return index.flags().testFlag(Qt::ItemNeverHasChildren);
}

// A view expanding the whole catalogue asks every row whether it may have rows below it; the
// standards and the empty groups say they never have, the groups with rows do not.
TEST(StandardsCatalogModelTest, rowsWithoutRowsBelowThemSaySoToViews)
{
    const auto catalogue = sampleCatalogue();
    const StandardsCatalogModel tree(*catalogue, nullptr, rootCatalogItemId, false);
    const QModelIndex g1 = tree.index(0, 0);
    EXPECT_FALSE(saysItNeverHasRows(g1));
    EXPECT_FALSE(saysItNeverHasRows(tree.index(1, 0, g1)));
    EXPECT_TRUE(saysItNeverHasRows(tree.index(0, 0, g1)));
    EXPECT_TRUE(saysItNeverHasRows(tree.index(2, 0)));
    // The flag adds to the items' usual flags.
    EXPECT_TRUE(tree.index(0, 0, g1).flags().testFlag(Qt::ItemIsSelectable));

    const StandardsCatalogModel list(*catalogue, nullptr, "G11", true);
    const QModelIndex path = list.index(0, 0, list.index(0, 0));
    EXPECT_FALSE(saysItNeverHasRows(path));
    EXPECT_TRUE(saysItNeverHasRows(list.index(0, 0, path)));
}

TEST(StandardsCatalogModelTest, logsHowLongBuildingTook)
{
    const auto catalogue = sampleCatalogue();
    const CapturedLog log;
    StandardsCatalogModel(*catalogue, nullptr, rootCatalogItemId, false);
    StandardsCatalogModel(*catalogue, nullptr, "G1", true);
    const QStringList timings = log.lines().filter("creating standards catalog model");
    ASSERT_EQ(timings.size(), 2);
    EXPECT_TRUE(timings[0].contains(QRegExp("^D: creating standards catalog model \\( tree \\) "
                                            "takes \\d+ ms$")))
        << timings[0].toStdString();
    EXPECT_TRUE(timings[1].contains("( list ) takes")) << timings[1].toStdString();
}

} // namespace

namespace {

// A catalogue of one chain: L1 at the top level, each Ln+1 the only child of Ln.
WebService::StandardsCatalog chainCatalogue(int levels)
{
    WebService::StandardsCatalog catalogue;
    std::string group = rootCatalogItemId;
    for (int level = 1; level <= levels; ++level) {
        std::string code = "L" + std::to_string(level);
        catalogue.add(catalogItem(code, group, "Уровень " + std::to_string(level), code));
        group = std::move(code);
    }
    return catalogue;
}

} // namespace

// The service's data may nest far deeper than any real catalogue. The model is built without
// recursing per level, holds no more levels than the views and filters can walk, warns of the
// levels it leaves out, and is destroyed like any other.
TEST(StandardsCatalogModelTest, aChainDeeperThanTheModelHoldsIsCutWithAWarning)
{
    const WebService::StandardsCatalog catalogue = chainCatalogue(200000);
    const CapturedLog log;
    {
        const StandardsCatalogModel tree(catalogue, nullptr, rootCatalogItemId, false);
        QModelIndex deepest = tree.index(0, 0);
        std::size_t depth = 1;
        while (tree.hasChildren(deepest)) {
            ASSERT_EQ(tree.rowCount(deepest), 1);
            deepest = tree.index(0, 0, deepest);
            ++depth;
        }
        EXPECT_EQ(depth, StandardsCatalogModel::maximumDepth);
        EXPECT_EQ(StandardsCatalogModel::itemIdOf(deepest), "L100");
        EXPECT_TRUE(deepest.flags().testFlag(Qt::ItemNeverHasChildren));

        // The flat list is one level, however deep its leaves lie.
        EXPECT_EQ(shownRows(StandardsCatalogModel(catalogue, nullptr, rootCatalogItemId, true)),
                  QStringList({"L200000"}));

        // A path deeper than the model holds keeps its upper levels, the list under them.
        const StandardsCatalogModel path(catalogue, nullptr, "L150000", true);
        const QStringList rows = shownRows(path);
        ASSERT_EQ(rows.size(), 100);
        EXPECT_TRUE(rows.first() == "L1" && rows[98].endsWith("/L98/L99") &&
                    rows.last().endsWith("/L99/L200000"))
            << rows.last().toStdString();
    }
    EXPECT_EQ(log.lines()
                  .filter("W: Standards catalog is deeper than 100 levels; the deeper levels are "
                          "not shown")
                  .size(),
              2);
}

namespace {

// `levels` codes, each listed `copies` times: C1 at the top level, each Cn+1 in the group Cn.
void addRepeatedCodes(WebService::StandardsCatalog &catalogue, int copies, int levels)
{
    std::string group = rootCatalogItemId;
    for (int level = 1; level <= levels; ++level) {
        std::string code = "C" + std::to_string(level);
        for (int copy = 1; copy <= copies; ++copy)
            catalogue.add(catalogItem(code, group, "Копия " + std::to_string(copy), code));
        group = std::move(code);
    }
}

} // namespace

// Every listed copy of a code is a row, and the rows below the code hang below its first row
// only: the copies after it are rows without rows below them.
TEST(StandardsCatalogModelTest, aRepeatedCodeHasItsRowsBelowItsFirstRowOnly)
{
    WebService::StandardsCatalog catalogue;
    addRepeatedCodes(catalogue, 2, 3);
    StandardsCatalogModel tree(catalogue, nullptr, rootCatalogItemId, false);
    QAbstractItemModelTester tester(&tree, Mode::Fatal);
    EXPECT_EQ(shownRows(tree), QStringList({"C1", "C1/C2", "C1/C2/C3", "C1/C2/C3", "C1/C2", "C1"}));
    const QModelIndex secondCopy = tree.index(1, 0);
    EXPECT_EQ(secondCopy.data().toString(), "Копия 2");
    EXPECT_TRUE(secondCopy.flags().testFlag(Qt::ItemNeverHasChildren));

    // The flat list names each leaf as often as the catalogue lists it, below one path.
    EXPECT_EQ(shownRows(StandardsCatalogModel(catalogue, nullptr, rootCatalogItemId, true)),
              QStringList({"C3", "C3"}));
    EXPECT_EQ(shownRows(StandardsCatalogModel(catalogue, nullptr, "C2", true)),
              QStringList({"C1", "C1/C2", "C1/C2/C3", "C1/C2/C3"}));
}

struct RepeatedCodes
{
    int copies;
    int levels;
};

std::string caseName(const ::testing::TestParamInfo<RepeatedCodes> &info)
{
    return std::to_string(info.param.copies) + "copies" + std::to_string(info.param.levels) +
           "levels";
}

class StandardsCatalogRepeatedCodesTest : public ::testing::TestWithParam<RepeatedCodes>
{
};

// Copies of codes that are the groups of the next level, appended to the sample catalogue: the
// rows are as many as the listed items, where walking every copy's group again would give
// copies + copies^2 + ... + copies^levels rows.
TEST_P(StandardsCatalogRepeatedCodesTest, givesOneRowPerListedItem)
{
    const auto catalogue = sampleCatalogue();
    const int sampleRows = 9;
    const int sampleLeaves = 6;
    addRepeatedCodes(*catalogue, GetParam().copies, GetParam().levels);
    const int repeatedItems = GetParam().copies * GetParam().levels;

    const StandardsCatalogModel tree(*catalogue, nullptr, rootCatalogItemId, false);
    EXPECT_EQ(shownRows(tree).size(), sampleRows + repeatedItems);
    const StandardsCatalogModel list(*catalogue, nullptr, rootCatalogItemId, true);
    EXPECT_EQ(shownRows(list).size(), sampleLeaves + GetParam().copies);
    const StandardsCatalogModel listBelowTop(*catalogue, nullptr, "C1", true);
    EXPECT_EQ(shownRows(listBelowTop).size(), 1 + GetParam().copies);
}

INSTANTIATE_TEST_SUITE_P(CopiesTimesLevels, StandardsCatalogRepeatedCodesTest,
                         ::testing::Values(RepeatedCodes{16, 2}, RepeatedCodes{2, 16},
                                           RepeatedCodes{8, 5}, RepeatedCodes{5, 8},
                                           RepeatedCodes{26, 2}, RepeatedCodes{2, 26}),
                         caseName);

#include "CatalogModelManager.h"
#include "CatalogTestData.h"
#include "EstimateProjectFixture.h"
#include "QtTestPrinters.h"
#include "StandardsCatalogModel.h"
#include "VorinDocument.h"

#include <com/Conversions.h>
#include <model/ObjectTypes.h>

#include <QAbstractItemModelTester>
#include <QAbstractProxyModel>
#include <QFont>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Mode = QAbstractItemModelTester::FailureReportingMode;

// The sample catalogue with recommended types: S1 for walls and columns, S2 for slabs, S3 for
// walls and slabs, S4 for walls, S5 for nothing. The document's records: object 5 (a wall)
// carries S1, 17 (a slab) carries S2, 42 (a column) carries S1; object 1 is a level.
std::shared_ptr<WebService::StandardsCatalog> recommendingCatalogue()
{
    using namespace Host::ObjectTypes;
    auto catalogue = sampleCatalogue();
    const std::map<std::string, std::vector<QUuid>> recommended{
        {"S1", {wall, column}}, {"S2", {slab}}, {"S3", {wall, slab}}, {"S4", {wall}}};
    for (const auto &[code, types] : recommended) {
        for (const QUuid &type : types)
            catalogue->item(code)->recommendedTypes.insert(Host::toGuid(type));
    }
    return catalogue;
}

class CatalogModelManagerTest : public EstimateProjectFixture
{
protected:
    CatalogModelManagerTest()
    {
        QObject::connect(&manager, &CatalogModelManager::modelChanged,
                         [this](bool filtered) { changes << filtered; });
        watchTopModel();
    }

    // Checks every model the view is given, as long as it lives.
    void watchTopModel()
    {
        QAbstractItemModel *const model = manager.topModel();
        new QAbstractItemModelTester(model, Mode::Fatal, model);
    }

    QStringList shown() const { return shownRows(*manager.topModel()); }

    QAbstractItemModel *sourceOf(QAbstractItemModel *proxy) const
    {
        return qobject_cast<QAbstractProxyModel *>(proxy)->sourceModel();
    }

    std::unique_ptr<VorinDocument> document = loadedDocument(LoadAssignedStandardsPolicy::On);
    CatalogModelManager manager{document.get(), recommendingCatalogue()};
    QAbstractItemModel *const highlight = manager.topModel();
    QList<bool> changes;
    const QStringList wholeTree{"G1", "G1/S1", "G1/G11", "G1/G11/S2", "G1/G11/S3",
                                "G2", "G2/S4", "G2/S5",  "G3"};
};

TEST_F(CatalogModelManagerTest, showsTheWholeTreeThroughTheHighlight)
{
    EXPECT_EQ(shown(), wholeTree);
    EXPECT_EQ(manager.topModel()->columnCount(), 4);
    manager.onTolvoObjectsSelectionChanged({5});
    EXPECT_TRUE(findRow(*highlight, "S1").data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(CatalogModelManagerTest, aSearchStartsAtThreeCharactersAndKeepsItsFilter)
{
    QSignalSpy entered(&manager, &CatalogModelManager::keywordsEntered);
    manager.onKeywordsChanged("бе");
    EXPECT_EQ(manager.topModel(), highlight);
    EXPECT_TRUE(changes.isEmpty());

    manager.onKeywordsChanged("бет");
    QAbstractItemModel *const search = manager.topModel();
    watchTopModel();
    EXPECT_NE(search, highlight);
    EXPECT_EQ(changes, QList<bool>({true}));
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1", "G1/G11", "G1/G11/S2"}));

    manager.onKeywordsChanged("штукатурка");
    EXPECT_EQ(manager.topModel(), search);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(shown(), QStringList({"G2", "G2/S4", "G2/S5"}));
    EXPECT_EQ(entered.count(), 2);

    QPointer<QAbstractItemModel> removed(search);
    manager.onKeywordsChanged("шт");
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(manager.topModel(), highlight);
    EXPECT_EQ(changes, QList<bool>({true, false}));
    EXPECT_EQ(shown(), wholeTree);
}

TEST_F(CatalogModelManagerTest, theAssignedFilterFollowsTheSelectionAndTheDocument)
{
    manager.onEnableAssignedStandardsFilter({5, 17});
    watchTopModel();
    EXPECT_EQ(changes, QList<bool>({true}));
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1", "G1/G11", "G1/G11/S2"}));

    manager.onTolvoObjectsSelectionChanged({42});
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1"}));

    VorinDocument empty(&factory(), LoadAssignedStandardsPolicy::Off,
                        WebService::VorinDocumentInfo{documentId, documentName, "1", "ЛС-01"});
    QSignalSpy documentChanged(&manager, &CatalogModelManager::vorinDocumentChanged);
    manager.setVorinDocument(&empty);
    EXPECT_EQ(documentChanged.count(), 1);
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1"}));
    manager.onTolvoObjectsSelectionChanged({42});
    EXPECT_EQ(shown(), QStringList());

    manager.onDisableAssignedStandardsFilter();
    EXPECT_EQ(changes, QList<bool>({true, false}));
    EXPECT_EQ(shown(), wholeTree);
}

struct RecommendedCase
{
    Plugin::ObjectIdCollection selection;
    QStringList rows;
};

// Until a selection with object types arrives nothing is recommended; after that a selection
// without types (nothing selected, unknown objects) shows every row.
TEST_F(CatalogModelManagerTest, theRecommendedFilterShowsStandardsForEveryTypeOfTheSelection)
{
    manager.onEnableRecommendedStandardsFilter({});
    watchTopModel();
    EXPECT_EQ(shown(), QStringList());

    for (const RecommendedCase &step :
         {RecommendedCase{{5}, {"G1", "G1/S1", "G1/G11", "G1/G11/S3", "G2", "G2/S4"}},
          RecommendedCase{{5, 17}, {"G1", "G1/G11", "G1/G11/S3"}},
          RecommendedCase{{42, 5}, {"G1", "G1/S1"}}, RecommendedCase{{1}, {}},
          RecommendedCase{{999}, wholeTree}, RecommendedCase{{1, 999}, {}},
          RecommendedCase{{}, wholeTree}}) {
        manager.onTolvoObjectsSelectionChanged(step.selection);
        EXPECT_EQ(shown(), step.rows) << ::testing::PrintToString(step.selection);
    }
}

TEST_F(CatalogModelManagerTest, theRecommendedFilterSkipsASelectionOfTheSameTypes)
{
    QSignalSpy filterSet(&manager, &CatalogModelManager::filterSet);
    manager.onEnableRecommendedStandardsFilter({5});
    EXPECT_EQ(filterSet.count(), 1);
    manager.onTolvoObjectsSelectionChanged({5, 5});
    EXPECT_EQ(filterSet.count(), 1);
    manager.onTolvoObjectsSelectionChanged({17});
    EXPECT_EQ(filterSet.count(), 2);
}

TEST_F(CatalogModelManagerTest, aFailingHostCallReachesTheCallerAndTheChainStaysUsable)
{
    manager.onEnableRecommendedStandardsFilter({5});
    host().faults().failNext("IModelObjectCollection::GetById", E_FAIL, "host busy");
    EXPECT_THROW(manager.onTolvoObjectsSelectionChanged({17}), std::runtime_error);
    manager.onTolvoObjectsSelectionChanged({17});
    EXPECT_EQ(shown(), QStringList({"G1", "G1/G11", "G1/G11/S2", "G1/G11/S3"}));
}

TEST_F(CatalogModelManagerTest, withoutAHostModelTheRecommendedFilterIsNotSwitchedOn)
{
    host().faults().returnNullNext("IProject::GetModel");
    EXPECT_THROW(manager.onEnableRecommendedStandardsFilter({5}), std::runtime_error);
    EXPECT_EQ(manager.topModel(), highlight);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(shown(), wholeTree);
}

TEST_F(CatalogModelManagerTest, removingAFilterReconnectsTheOnesAroundIt)
{
    manager.onEnableAssignedStandardsFilter({5, 17});
    QAbstractItemModel *const assigned = manager.topModel();
    manager.onKeywordsChanged("бетонир");
    manager.onEnableRecommendedStandardsFilter({5, 17});
    QAbstractItemModel *const recommended = manager.topModel();
    watchTopModel();
    EXPECT_EQ(changes, QList<bool>({true, true, true}));
    EXPECT_EQ(shown(), QStringList());

    manager.onKeywordsChanged("");
    EXPECT_EQ(manager.topModel(), recommended);
    EXPECT_EQ(sourceOf(recommended), assigned);
    manager.onTolvoObjectsSelectionChanged({5});
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1"}));

    manager.onDisableAssignedStandardsFilter();
    EXPECT_EQ(sourceOf(recommended), highlight);
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1", "G1/G11", "G1/G11/S3", "G2", "G2/S4"}));
    EXPECT_EQ(changes, QList<bool>({true, true, true, true, true}));

    manager.onDisableAssignedStandardsFilter();
    EXPECT_EQ(changes.size(), 5);
    manager.onDisableRecommendedStandardsFilter();
    EXPECT_EQ(changes.back(), false);
    EXPECT_EQ(manager.topModel(), highlight);
}

// A filter chooses among the rows of the filters before it, so it chooses again when they do.
TEST_F(CatalogModelManagerTest, aFilterFollowsANewChoiceOfTheFiltersBeforeIt)
{
    manager.onKeywordsChanged("бетон");
    manager.onEnableRecommendedStandardsFilter({5});
    watchTopModel();
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1"}));

    manager.onKeywordsChanged("штукатурка");
    EXPECT_EQ(shown(), QStringList({"G2", "G2/S4"}));
}

TEST_F(CatalogModelManagerTest, theFlatListKeepsTheFiltersAcceptedIds)
{
    manager.onEnableAssignedStandardsFilter({5});
    watchTopModel();
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1"}));

    manager.onEnableFlatCatalog(rootCatalogItemId);
    const QPointer<QAbstractItemModel> firstFlat = sourceOf(highlight);
    EXPECT_EQ(shownRows(*highlight), QStringList({"S1", "S2", "S3", "S4", "S5", "G3"}));
    EXPECT_EQ(shown(), QStringList({"S1"}));

    // Below G11 the path G1 is accepted, its standards are not.
    manager.onEnableFlatCatalog("G11");
    EXPECT_TRUE(firstFlat.isNull());
    EXPECT_EQ(shown(), QStringList({"G1"}));

    manager.onDisableFlatCatalog();
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1"}));
    EXPECT_TRUE(changes == QList<bool>({true}));
}

TEST_F(CatalogModelManagerTest, withoutADocumentNothingIsAssigned)
{
    CatalogModelManager withoutDocument(nullptr, recommendingCatalogue());
    withoutDocument.onEnableAssignedStandardsFilter({5, 42});
    EXPECT_EQ(shownRows(*withoutDocument.topModel()), QStringList());
    EXPECT_FALSE(findRow(*withoutDocument.topModel(), "S1").isValid());
}

} // namespace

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

#include <algorithm>
#include <map>
#include <set>
#include <vector>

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

// The assigned filter follows what the selected objects carry in the current document: a removal
// that leaves another selected object with the standard keeps it, the last removal and an
// assignment the service refused take it out; changes to other objects, or to a document that
// is no longer current, change nothing.
TEST_F(CatalogModelManagerTest, theAssignedFilterFollowsTheCurrentDocumentsChanges)
{
    loadCatalogue();
    manager.onEnableAssignedStandardsFilter({5, 42});
    watchTopModel();
    ASSERT_EQ(shown(), QStringList({"G1", "G1/S1"}));
    service().faults().injectSequence("SetDataList",
                                      {VorinService::Fault(), VorinService::Fault(),
                                       VorinService::Fault::soapFault("Отказано", "")});

    document->unassign(5, "S1");
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1"}));
    document->unassign(42, "S1");
    EXPECT_EQ(shown(), QStringList());
    document->assign(5, "S3", "Area");
    EXPECT_EQ(shown(), QStringList({"G1", "G1/G11", "G1/G11/S3"}));
    document->assign(17, "S1", "Area");
    EXPECT_EQ(shown(), QStringList({"G1", "G1/G11", "G1/G11/S3"}));
    finishServiceCalls();
    EXPECT_EQ(shown(), QStringList()) << "the refused assignment was taken back";
    EXPECT_EQ(shownErrors.size(), 1);

    VorinDocument other(&factory(), LoadAssignedStandardsPolicy::Off,
                        WebService::VorinDocumentInfo{documentId, documentName, "1", "ЛС-01"});
    manager.setVorinDocument(&other);
    manager.onTolvoObjectsSelectionChanged({5, 42});
    document->assign(5, "S2", "Area");
    EXPECT_EQ(shown(), QStringList());
    other.assign(42, "S2", "Area");
    EXPECT_EQ(shown(), QStringList({"G1", "G1/G11", "G1/G11/S2"}));
    finishServiceCalls();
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
    // Every filter chose G1 and G11, on the way to S1 and S2 or to S3, and no standard.
    EXPECT_EQ(shown(), QStringList({"G1", "G1/G11"}));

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

// Each filter chooses among the catalogue's rows as it would alone, so a new choice of one filter
// shows what every filter chose then.
TEST_F(CatalogModelManagerTest, theChainShowsTheRowsEveryFilterChoseAlone)
{
    manager.onKeywordsChanged("бетон");
    manager.onEnableRecommendedStandardsFilter({5});
    watchTopModel();
    // The search chose G11 on the way to S2, the recommended filter on the way to S3.
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1", "G1/G11"}));

    manager.onKeywordsChanged("штукатурка");
    EXPECT_EQ(shown(), QStringList({"G2", "G2/S4"}));
}

// Every filter chooses again among the rows of the flat list, and again among the tree's when the
// flat list goes.
TEST_F(CatalogModelManagerTest, theFlatListIsFilteredAsEveryFilterWouldAlone)
{
    manager.onEnableAssignedStandardsFilter({5});
    watchTopModel();
    EXPECT_EQ(shown(), QStringList({"G1", "G1/S1"}));

    manager.onEnableFlatCatalog(rootCatalogItemId);
    const QPointer<QAbstractItemModel> firstFlat = sourceOf(highlight);
    EXPECT_EQ(shownRows(*highlight), QStringList({"S1", "S2", "S3", "S4", "S5", "G3"}));
    EXPECT_EQ(shown(), QStringList({"S1"}));

    // The list below G11 does not hold S1, nor anything on the way to it.
    manager.onEnableFlatCatalog("G11");
    EXPECT_TRUE(firstFlat.isNull());
    EXPECT_EQ(shown(), QStringList());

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

// The rows a filter shows alone: those whose id it matches, with every row on the way to them.
QStringList shownAlone(const QStringList &rows, const std::set<QString> &matched)
{
    QStringList shown;
    for (const QString &row : rows) {
        const bool onTheWay = std::any_of(rows.begin(), rows.end(), [&](const QString &below) {
            return (below == row || below.startsWith(row + '/')) &&
                   matched.count(below.section('/', -1)) != 0;
        });
        if (onTheWay)
            shown << row;
    }
    return shown;
}

// The four switches, each on and then off, in every order: the four switched on one after the
// other, then three of them off. After every step the view shows the rows that every filter
// switched on shows alone over the catalogue as shown, tree or flat list.
TEST_F(CatalogModelManagerTest, everyOrderOfSwitchesShowsWhatEveryFilterShowsAlone)
{
    enum Switch { Assigned, Recommended, Keywords, FlatList };
    // For the selection of the wall 5 and the slab 17: the standards assigned to either, those
    // recommended for walls and slabs, and the rows named with "бетон".
    const std::map<Switch, std::set<QString>> matched{
        {Assigned, {"S1", "S2"}}, {Recommended, {"S3"}}, {Keywords, {"G1", "S1", "S2"}}};
    const QStringList flatList{"G1", "G1/S1", "G1/S2", "G1/S3"};
    const Plugin::ObjectIdCollection selection{5, 17};

    std::vector<Switch> onOrder{Assigned, Recommended, Keywords, FlatList};
    int sequences = 0;
    do {
        for (std::size_t staying = 0; staying < onOrder.size(); ++staying) {
            std::vector<Switch> offOrder;
            for (const Switch kind : onOrder)
                if (kind != onOrder[staying])
                    offOrder.push_back(kind);
            std::sort(offOrder.begin(), offOrder.end());
            do {
                ++sequences;
                CatalogModelManager sequenceManager(document.get(), recommendingCatalogue());
                std::set<Switch> on;
                QString steps;
                const auto flip = [&](Switch kind, bool switchOn) {
                    steps += QStringLiteral(" %1%2").arg(switchOn ? '+' : '-').arg("ARKF"[kind]);
                    switch (kind) {
                    case Assigned:
                        switchOn ? sequenceManager.onEnableAssignedStandardsFilter(selection)
                                 : sequenceManager.onDisableAssignedStandardsFilter();
                        break;
                    case Recommended:
                        switchOn ? sequenceManager.onEnableRecommendedStandardsFilter(selection)
                                 : sequenceManager.onDisableRecommendedStandardsFilter();
                        break;
                    case Keywords:
                        sequenceManager.onKeywordsChanged(switchOn ? "бетон" : "");
                        break;
                    case FlatList:
                        switchOn ? sequenceManager.onEnableFlatCatalog("G1")
                                 : sequenceManager.onDisableFlatCatalog();
                        break;
                    }
                    switchOn ? void(on.insert(kind)) : void(on.erase(kind));

                    const QStringList catalogue = on.count(FlatList) ? flatList : wholeTree;
                    QStringList expected = catalogue;
                    for (const auto &[filter, ids] : matched) {
                        if (on.count(filter) == 0)
                            continue;
                        const QStringList alone = shownAlone(catalogue, ids);
                        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                                      [&alone](const QString &row) {
                                                          return !alone.contains(row);
                                                      }),
                                       expected.end());
                    }
                    ASSERT_EQ(shownRows(*sequenceManager.topModel()), expected)
                        << steps.toStdString();
                };
                for (const Switch kind : onOrder)
                    flip(kind, true);
                for (const Switch kind : offOrder)
                    flip(kind, false);
                if (HasFatalFailure())
                    return;
            } while (std::next_permutation(offOrder.begin(), offOrder.end()));
        }
    } while (std::next_permutation(onOrder.begin(), onOrder.end()));
    EXPECT_EQ(sequences, 576);
}

} // namespace

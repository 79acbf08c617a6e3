#include "VorinDocument.h"
#include "EstimateProjectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

using Change = std::tuple<TolvoObjectId, std::string, bool>;

// The records of an object as "standard:attribute".
std::vector<std::string> recordsOf(const VorinDocument &document, TolvoObjectId object)
{
    std::vector<std::string> records;
    for (const VorinRecord &record : document.records(object))
        records.push_back(record.standard + ":" + record.parameter);
    return records;
}

QJsonValue dataOf(const VorinService::RecordedCall &call)
{
    return call.request["Data"];
}

std::vector<TolvoObjectId> sorted(std::vector<TolvoObjectId> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

class VorinDocumentTest : public EstimateProjectFixture
{
protected:
    // Records every change the document announces.
    void watch(VorinDocument &document)
    {
        QObject::connect(
            &document, &VorinDocument::standardAssignmentChanged,
            [this](TolvoObjectId object, const CatalogItemId &standard, bool assigned) {
                changes.emplace_back(object, standard, assigned);
            });
    }

    std::vector<Change> changes;
};

} // namespace

TEST_F(VorinDocumentTest, policyOnLoadsTheRecordsOfAllObjectsOfTheModel)
{
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);

    EXPECT_EQ(requestedRecordObjects(), std::vector<std::string>{""});
    EXPECT_EQ(sorted(document->estimatedObjectIds()), (std::vector<TolvoObjectId>{5, 17, 42}));
    EXPECT_EQ(recordsOf(*document, 5), std::vector<std::string>{"S1:Volume"});
    EXPECT_EQ(recordsOf(*document, 42), std::vector<std::string>{"S1:NetVolume"});
    EXPECT_EQ(document->assignedStandards(17), std::set<CatalogItemId>{"S2"});
}

TEST_F(VorinDocumentTest, recordsOfObjectsMissingFromTheModelAreLoggedAndKeptOutOfLookups)
{
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);

    EXPECT_TRUE(document->records(99).empty());
    EXPECT_TRUE(document->assignedStandards(99).empty());
    const QStringList lines = log.lines();
    const int heading = lines.indexOf(
        "I: Objects Ids used by Z9, but missing in the model (document: Локальная смета № 1 ):");
    ASSERT_GE(heading, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.value(heading + 1), "I:   99");
    EXPECT_THROW(document->unassign(99, "S2"), std::exception);
}

TEST_F(VorinDocumentTest, policyVisibleLoadsOnlyTheRecordsOfObjectsShownInTheActiveView)
{
    hideInActiveView({17});
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::Visible);

    EXPECT_EQ(requestedRecordObjects(), std::vector<std::string>{"1%5%42"});
    EXPECT_EQ(sorted(document->estimatedObjectIds()), (std::vector<TolvoObjectId>{5, 42}));
    EXPECT_EQ(log.lines()
                  .filter("Skipping standards assignment loading for invisible objects "
                          "(by settings)")
                  .size(),
              1);
}

TEST_F(VorinDocumentTest, withNothingVisibleOrPolicyOffNoRecordsAreAskedFor)
{
    hideInActiveView({1, 5, 17, 42});
    const auto hidden = loadedDocument(LoadAssignedStandardsPolicy::Visible);
    const auto off = loadedDocument(LoadAssignedStandardsPolicy::Off);

    EXPECT_TRUE(requestedRecordObjects().empty());
    EXPECT_TRUE(hidden->estimatedObjectIds().empty());
    EXPECT_TRUE(off->estimatedObjectIds().empty());
}

TEST_F(VorinDocumentTest, withoutAModelViewTheDocumentCannotBeMade)
{
    host().faults().returnNullNext("IApplication::GetActiveView");
    EXPECT_THROW(loadedDocument(LoadAssignedStandardsPolicy::Visible), std::exception);
    EXPECT_EQ(log.criticals(), QStringList{"Failed QueryInterface(IModelView*)"});
    EXPECT_TRUE(requestedRecordObjects().empty());
}

TEST_F(VorinDocumentTest, aFailedRecordLoadLeavesTheDocumentEmpty)
{
    service().faults().inject("GetDataListById", VorinService::Fault::httpStatus(500));
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);

    EXPECT_TRUE(document->estimatedObjectIds().empty());
    EXPECT_TRUE(log.lines().contains("W: Failed to get vorin records"));
}

TEST_F(VorinDocumentTest, assigningAStandardTwiceKeepsTheFirstAttributeAndSendsBoth)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    watch(*document);

    document->assign(17, "S3", "Area");
    document->assign(17, "S3", "NetArea");

    EXPECT_EQ(recordsOf(*document, 17), (std::vector<std::string>{"S2:Area", "S3:Area"}));
    EXPECT_EQ(changes, (std::vector<Change>{{17, "S3", true}, {17, "S3", true}}));
    finishServiceCalls();
    ASSERT_EQ(callsOf("SetDataList").size(), 2u);
    EXPECT_EQ(dataOf(callsOf("SetDataList")[1])["bimRequestList"][2]["ParamValue"].toString(),
              "NetArea");
    EXPECT_TRUE(shownErrors.isEmpty());
}

TEST_F(VorinDocumentTest, unassigningSendsTheRecordsAttributeAndDropsAnObjectWithoutRecords)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    watch(*document);

    document->unassign(42, "S1");

    EXPECT_EQ(sorted(document->estimatedObjectIds()), (std::vector<TolvoObjectId>{5, 17}));
    EXPECT_EQ(changes, (std::vector<Change>{{42, "S1", false}}));
    finishServiceCalls();
    const auto calls = callsOf("SetDataList");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(dataOf(calls[0])["Action"].toString(), "DelPosition");
    EXPECT_EQ(dataOf(calls[0])["bimRequestList"][2]["ParamValue"].toString(), "NetVolume");
    EXPECT_EQ(servicePositions(),
              (std::vector<std::string>{"5:S1:Volume", "17:S2:Area", "99:S2:Area"}));
}

TEST_F(VorinDocumentTest, unassigningAStandardTheObjectLacksThrowsAndSendsNothing)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    watch(*document);

    EXPECT_THROW(document->unassign(5, "S2"), std::exception);
    EXPECT_THROW(document->unassign(1, "S1"), std::exception);

    finishServiceCalls();
    EXPECT_TRUE(callsOf("SetDataList").empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(VorinDocumentTest, anAssignmentTheServiceRejectsIsTakenBackAndShown)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    watch(*document);
    service().faults().inject("SetDataList", VorinService::Fault::httpStatus(500));

    document->assign(5, "S3", "Area");
    EXPECT_EQ(recordsOf(*document, 5), (std::vector<std::string>{"S1:Volume", "S3:Area"}));
    finishServiceCalls();

    EXPECT_EQ(recordsOf(*document, 5), std::vector<std::string>{"S1:Volume"});
    EXPECT_EQ(changes, (std::vector<Change>{{5, "S3", true}, {5, "S3", false}}));
    ASSERT_EQ(shownErrors.size(), 1);
    EXPECT_TRUE(shownErrors[0].startsWith("VorinDocument/Failed to assign standard: "));
    EXPECT_TRUE(shownErrors[0].endsWith("веб сервис не доступен"));
    EXPECT_EQ(log.lines().filter("W: Failed to assign standard. Error: ").size(), 1);
}

TEST_F(VorinDocumentTest, aRejectedReassignmentLeavesTheEarlierRecord)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    service().faults().inject("SetDataList", VorinService::Fault::httpStatus(500));

    document->assign(5, "S1", "Area");
    finishServiceCalls();

    EXPECT_EQ(recordsOf(*document, 5), std::vector<std::string>{"S1:Volume"});
    EXPECT_EQ(shownErrors.size(), 1);
}

TEST_F(VorinDocumentTest, aRemovalTheServiceRejectsIsTakenBack)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    watch(*document);
    service().faults().inject("SetDataList", VorinService::Fault::httpStatus(500));

    document->unassign(17, "S2");
    EXPECT_TRUE(document->records(17).empty());
    finishServiceCalls();

    EXPECT_EQ(recordsOf(*document, 17), std::vector<std::string>{"S2:Area"});
    EXPECT_EQ(changes, (std::vector<Change>{{17, "S2", false}, {17, "S2", true}}));
    ASSERT_EQ(shownErrors.size(), 1);
    EXPECT_TRUE(shownErrors[0].startsWith("VorinDocument/Failed to unassign standard: "));
}

TEST_F(VorinDocumentTest, assignmentsMadeBeforeTheRecordsArriveAreKept)
{
    loadCatalogue();
    service().faults().inject("GetDataListById",
                              VorinService::Fault::delay(std::chrono::milliseconds(200)));
    VorinDocument document(&factory(), LoadAssignedStandardsPolicy::On,
                           {documentId, documentName, "1", "ЛС-01"});

    document.assign(42, "S3", "Area");
    document.assign(17, "S1", "Volume");
    document.unassign(17, "S1");
    finishServiceCalls();

    EXPECT_EQ(recordsOf(document, 42), (std::vector<std::string>{"S1:NetVolume", "S3:Area"}));
    EXPECT_EQ(recordsOf(document, 17), std::vector<std::string>{"S2:Area"});
    EXPECT_EQ(recordsOf(document, 5), std::vector<std::string>{"S1:Volume"});
    EXPECT_TRUE(shownErrors.isEmpty());
}

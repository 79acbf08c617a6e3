/*
 * Tests VorinDocument against the fixture's simulated host and estimate service. They cover which
 * objects' records each load policy requests, how assign and unassign change the local records at
 * once and announce each change through standardAssignmentChanged, and how a change the service
 * refuses is taken back once finishServiceCalls lets the queued SetDataList calls finish. Helpers
 * flatten records into "standard:attribute" strings so they can be compared as vectors with the
 * service's stored positions. The test class gathers every announced change in a shared vector for
 * later comparison. Faults on the record load and hidden objects are set up before the document is
 * made, because the load reads them.
 */
#include "VorinDocument.h"
#include "EstimateProjectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace {

using Change = std::tuple<TolvoObjectId, std::string, bool>;

// The records of an object as "standard:attribute".
std::vector<std::string> recordsOf(const VorinDocument &document, TolvoObjectId object)
{
    std::vector<std::string> records;
    // Order is kept as records() gives it, so tests that compare whole vectors also check order,
    // for example "S2:Area" before "S3:Area" for object 17.
    for (const VorinRecord &record : document.records(object))
        records.push_back(record.standard + ":" + record.parameter);
    return records;
}

// The records of an object as "object:standard:attribute", as servicePositions() gives them.
std::vector<std::string> positionsOf(const VorinDocument &document, TolvoObjectId object)
{
    std::vector<std::string> positions;
    // Prefixing the id turns a record of object 5 such as "S1:Volume" into "5:S1:Volume", the form
    // the service store reports.
    for (const std::string &record : recordsOf(document, object))
        positions.push_back(std::to_string(object) + ":" + record);
    return positions;
}

// The request body of a recorded call holds its payload under "Data", where tests read "Action"
// and "bimRequestList".
QJsonValue dataOf(const VorinService::RecordedCall &call)
{
    return call.request["Data"];
}

// Takes its argument by value and sorts that copy, so tests do not depend on the order
// estimatedObjectIds() returns.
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
        // Changes are appended in the order they are emitted, so a rollback shows up as a second
        // entry with the opposite flag after the first.
        QObject::connect(
            &document, &VorinDocument::standardAssignmentChanged,
            [this](TolvoObjectId object, const CatalogItemId &standard, bool assigned) {
                changes.emplace_back(object, standard, assigned);
            });
    }

    // The positions of one object on the service, in standard order.
    std::vector<std::string> servicePositionsOf(TolvoObjectId object) const
    {
        std::vector<std::string> held;
        // The trailing colon makes the match exact: prefix "5:" matches "5:S1:Volume" but not
        // "15:…" or "52:…", because rfind at position 0 only tests the start.
        const std::string prefix = std::to_string(object) + ":";
        for (const std::string &position : servicePositions())
            if (position.rfind(prefix, 0) == 0)
                held.push_back(position);
        // Sorting as strings puts one object's positions in standard-then-attribute order, which
        // lets them be compared with positionsOf.
        std::sort(held.begin(), held.end());
        return held;
    }

    std::vector<Change> changes;
};

} // namespace

TEST_F(VorinDocumentTest, policyOnLoadsTheRecordsOfAllObjectsOfTheModel)
{
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);

    // Policy On makes a single request with an empty object list, which covers the whole model.
    EXPECT_EQ(requestedRecordObjects(), std::vector<std::string>{""});
    // Object 99 is missing even though the service holds a record for it (see "99:S2:Area" below),
    // because it is not in the model.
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
    // Changing an object the model lacks is refused with an exception instead of reaching the
    // service.
    EXPECT_THROW(document->unassign(99, "S2"), std::exception);
}

TEST_F(VorinDocumentTest, policyVisibleLoadsOnlyTheRecordsOfObjectsShownInTheActiveView)
{
    hideInActiveView({17});
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::Visible);

    // Only the visible objects are requested, in one call with their ids joined by '%'. Object 1
    // is included even though it ends up with no records.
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

    // Neither the all-hidden Visible document nor the Off document sends a record request.
    EXPECT_TRUE(requestedRecordObjects().empty());
    EXPECT_TRUE(hidden->estimatedObjectIds().empty());
    EXPECT_TRUE(off->estimatedObjectIds().empty());
}

TEST_F(VorinDocumentTest, withoutAModelViewTheDocumentCannotBeMade)
{
    // With no active view the constructor throws before any records are requested.
    host().faults().returnNullNext("IApplication::GetActiveView");
    EXPECT_THROW(loadedDocument(LoadAssignedStandardsPolicy::Visible), std::exception);
    EXPECT_EQ(log.criticals(), QStringList{"Failed QueryInterface(IModelView*)"});
    EXPECT_TRUE(requestedRecordObjects().empty());
}

TEST_F(VorinDocumentTest, aFailedRecordLoadLeavesTheDocumentEmpty)
{
    // A server error on the record load leaves the document usable but empty, and a warning is
    // logged.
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

    // The second assign of S3 does not replace the local attribute, yet it is still announced and
    // sent, so two SetDataList calls go out.
    document->assign(17, "S3", "Area");
    document->assign(17, "S3", "NetArea");

    EXPECT_EQ(recordsOf(*document, 17), (std::vector<std::string>{"S2:Area", "S3:Area"}));
    EXPECT_EQ(changes, (std::vector<Change>{{17, "S3", true}, {17, "S3", true}}));
    finishServiceCalls();
    ASSERT_EQ(callsOf("SetDataList").size(), 2u);
    // Element 2 of bimRequestList carries the attribute value, which here is the second call's
    // "NetArea".
    EXPECT_EQ(dataOf(callsOf("SetDataList")[1])["bimRequestList"][2]["ParamValue"].toString(),
              "NetArea");
    EXPECT_TRUE(shownErrors.isEmpty());
}

TEST_F(VorinDocumentTest, unassigningSendsTheRecordsAttributeAndDropsAnObjectWithoutRecords)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    watch(*document);

    // S1 is object 42's only record, so removing it also takes 42 out of estimatedObjectIds().
    document->unassign(42, "S1");

    EXPECT_EQ(sorted(document->estimatedObjectIds()), (std::vector<TolvoObjectId>{5, 17}));
    EXPECT_EQ(changes, (std::vector<Change>{{42, "S1", false}}));
    finishServiceCalls();
    const auto calls = callsOf("SetDataList");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(dataOf(calls[0])["Action"].toString(), "DelPosition");
    EXPECT_EQ(dataOf(calls[0])["bimRequestList"][2]["ParamValue"].toString(), "NetVolume");
    // The service drops only 42's position and keeps the rest, including the one for object 99
    // outside the model.
    EXPECT_EQ(servicePositions(),
              (std::vector<std::string>{"5:S1:Volume", "17:S2:Area", "99:S2:Area"}));
}

TEST_F(VorinDocumentTest, unassigningAStandardTheObjectLacksThrowsAndSendsNothing)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    watch(*document);

    // Object 5 lacks S2, and object 1 has no records at all. Both calls throw before anything is
    // sent or announced.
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
    // The fault is injected after loading, so only the write fails and the record load is
    // unaffected.
    service().faults().inject("SetDataList", VorinService::Fault::httpStatus(500));

    document->assign(5, "S3", "Area");
    // The record appears locally before the service has answered.
    EXPECT_EQ(recordsOf(*document, 5), (std::vector<std::string>{"S1:Volume", "S3:Area"}));
    finishServiceCalls();

    // After the refused call completes, the record is removed and the removal is announced with
    // false.
    EXPECT_EQ(recordsOf(*document, 5), std::vector<std::string>{"S1:Volume"});
    EXPECT_EQ(changes, (std::vector<Change>{{5, "S3", true}, {5, "S3", false}}));
    ASSERT_EQ(shownErrors.size(), 1);
    // The message names the standard by the code and title that loadCatalogue supplies.
    EXPECT_TRUE(shownErrors[0].startsWith(
        "VorinDocument/Failed to assign standard 15-04-001 \"Окраска\" to object 5: "))
        << shownErrors[0].toStdString();
    EXPECT_TRUE(shownErrors[0].endsWith("веб сервис не доступен"));
    EXPECT_EQ(log.lines().filter("W: Failed to assign standard. Error: ").size(), 1);
}

TEST_F(VorinDocumentTest, aRejectedReassignmentLeavesTheEarlierRecord)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    service().faults().inject("SetDataList", VorinService::Fault::httpStatus(500));

    // Object 5 already holds S1 with "Volume". A refused reassignment with "Area" leaves that
    // earlier record as it was.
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

    // The record vanishes at once. The rollback restores it with its original attribute and
    // announces true.
    document->unassign(17, "S2");
    EXPECT_TRUE(document->records(17).empty());
    finishServiceCalls();

    EXPECT_EQ(recordsOf(*document, 17), std::vector<std::string>{"S2:Area"});
    EXPECT_EQ(changes, (std::vector<Change>{{17, "S2", false}, {17, "S2", true}}));
    ASSERT_EQ(shownErrors.size(), 1);
    EXPECT_TRUE(shownErrors[0].startsWith(
        "VorinDocument/Failed to unassign standard 15-02-001 \"Штукатурка\" from object 17: "))
        << shownErrors[0].toStdString();
}

TEST_F(VorinDocumentTest, assignmentsMadeBeforeTheRecordsArriveAreKept)
{
    loadCatalogue();
    // The load is delayed so the following assign and unassign calls run while the records are
    // still pending.
    service().faults().inject("GetDataListById",
                              VorinService::Fault::delay(std::chrono::milliseconds(200)));
    // The document is built directly so the test can act before the delayed load finishes.
    VorinDocument document(&factory(), LoadAssignedStandardsPolicy::On,
                           {documentId, documentName, "1", "ЛС-01"});

    document.assign(42, "S3", "Area");
    document.assign(17, "S1", "Volume");
    // Assigning and then removing S1 on 17 cancels out, leaving only the loaded S2:Area once the
    // records arrive.
    document.unassign(17, "S1");
    finishServiceCalls();

    // The loaded record and the early assignment are merged rather than one replacing the other.
    EXPECT_EQ(recordsOf(document, 42), (std::vector<std::string>{"S1:NetVolume", "S3:Area"}));
    EXPECT_EQ(recordsOf(document, 17), std::vector<std::string>{"S2:Area"});
    EXPECT_EQ(recordsOf(document, 5), std::vector<std::string>{"S1:Volume"});
    EXPECT_TRUE(shownErrors.isEmpty());
}

// Two changes of one object and standard, each of which the service may reject: once both are
// answered, the object's records are what the service holds, and the last change announced
// for the standard tells whether the object carries it.
TEST_F(VorinDocumentTest, afterRejectedChangesTheRecordsAreThoseTheServiceHolds)
{
    enum class Failing { None, First, Second, Both };
    struct Case
    {
        const char *name;
        TolvoObjectId object;
        std::function<void(VorinDocument &)> first;
        std::function<void(VorinDocument &)> second;
    };
    const VorinService::Fault rejected = VorinService::Fault::soapFault("Отказано", "");
    const VorinService::Fault down = VorinService::Fault::httpStatus(503);
    const Case sequences[] = {
        {"assign, then unassign", 5, [](VorinDocument &d) { d.assign(5, "S3", "Area"); },
         [](VorinDocument &d) { d.unassign(5, "S3"); }},
        {"unassign, then assign with another attribute", 5,
         [](VorinDocument &d) { d.unassign(5, "S1"); },
         [](VorinDocument &d) { d.assign(5, "S1", "NetVolume"); }},
        {"assign, then assign with another attribute", 17,
         [](VorinDocument &d) { d.assign(17, "S3", "Area"); },
         [](VorinDocument &d) { d.assign(17, "S3", "NetArea"); }},
    };
    loadCatalogue();
    // The service's initial records are captured once and restored before every run, so each of
    // the 3×4×2 = 24 runs starts from the same state.
    const std::vector<VorinService::EstimateRecord> heldRecords =
        service().store().snapshot().documents.at(0).records;
    for (const Case &sequence : sequences) {
        for (const Failing failing :
             {Failing::None, Failing::First, Failing::Second, Failing::Both}) {
            for (const VorinService::Fault &fault : {rejected, down}) {
                SCOPED_TRACE(std::string(sequence.name) + ", failing " +
                             std::to_string(static_cast<int>(failing)) + ", fault " +
                             std::to_string(static_cast<int>(fault.kind)));
                service().store().setRecords(documentId, heldRecords);
                const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
                // A map keeps only the last announcement per standard, which is the value that
                // must match the final assignment.
                std::map<std::string, bool> announced;
                QObject::connect(document.get(), &VorinDocument::standardAssignmentChanged,
                                 [&announced](TolvoObjectId, const CatalogItemId &standard,
                                              bool assigned) { announced[standard] = assigned; });
                const bool firstFails = failing == Failing::First || failing == Failing::Both;
                const bool secondFails = failing == Failing::Second || failing == Failing::Both;
                // The first SetDataList call gets the first entry and the second call gets the
                // second. A default Fault() lets that call succeed.
                service().faults().injectSequence("SetDataList",
                                                  {firstFails ? fault : VorinService::Fault(),
                                                   secondFails ? fault : VorinService::Fault()});
                shownErrors.clear();

                sequence.first(*document);
                sequence.second(*document);
                finishServiceCalls();

                // The service's positions are the reference: whatever the service kept, the
                // document must show the same records for the object.
                const std::vector<std::string> held = servicePositionsOf(sequence.object);
                EXPECT_EQ(positionsOf(*document, sequence.object), held);
                for (const auto &[standard, assigned] : announced)
                    EXPECT_EQ(assigned,
                              document->assignedStandards(sequence.object).count(standard) != 0)
                        << standard;
                EXPECT_EQ(shownErrors.isEmpty(), failing == Failing::None)
                    << shownErrors.join('\n').toStdString();
                // Faults are cleared so an unused entry in the sequence cannot carry over into the
                // next run.
                service().faults().clearAll();
            }
        }
    }
}

TEST_F(VorinDocumentTest, theRejectedChangesOfOneUserActionAreShownInOneMessage)
{
    loadCatalogue();
    const auto document = loadedDocument(LoadAssignedStandardsPolicy::On);
    service().faults().inject("SetDataList", VorinService::Fault::httpStatus(503));

    {
        // Failures of changes made while a UserAction is alive are joined into one shown message,
        // one line per change, in call order.
        const VorinDocument::UserAction action(*document);
        document->assign(5, "S3", "Area");
        document->assign(17, "S3", "Area");
        document->unassign(42, "S1");
    }
    // This assign comes after the scope has ended, so its failure is reported as a separate second
    // message.
    document->assign(42, "S2", "Area");
    finishServiceCalls();

    ASSERT_EQ(shownErrors.size(), 2) << shownErrors.join('\n').toStdString();
    const QStringList lines = shownErrors[0].split('\n');
    ASSERT_EQ(lines.size(), 3) << shownErrors[0].toStdString();
    EXPECT_TRUE(lines[0].startsWith(
        "VorinDocument/Failed to assign standard 15-04-001 \"Окраска\" to object 5: "));
    EXPECT_TRUE(lines[1].startsWith(
        "VorinDocument/Failed to assign standard 15-04-001 \"Окраска\" to object 17: "));
    EXPECT_TRUE(lines[2].startsWith(
        "VorinDocument/Failed to unassign standard 06-01-001 \"Бетонирование\" from object 42: "));
    EXPECT_TRUE(shownErrors[1].startsWith(
        "VorinDocument/Failed to assign standard 15-02-001 \"Штукатурка\" to object 42: "));
    // Both the removal of S1 and the assignment of S2 are rolled back, so object 42 keeps only its
    // loaded record.
    EXPECT_EQ(recordsOf(*document, 42), std::vector<std::string>{"S1:NetVolume"});
}

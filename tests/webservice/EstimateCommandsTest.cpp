/*
 * Exercises the command factory's asynchronous estimate commands against the local test service.
 * Each command is built, then started by calling the returned callable. Its answer arrives through
 * a callback that Answers records while processEventsUntil spins the event loop. Tests check both
 * the delivered result and the service side, through store snapshots of the document's records and
 * the recorded requests per operation. Record operations depend on the factory's standardsCatalog,
 * so loadCatalogue has to run first for them to reach the service.
 */
#include "EstimateServiceFixture.h"
#include "EventLoopWait.h"
#include "LogCapture.h"
#include "PoolTask.h"
#include "StandardsCatalog.h"

#include <QObject>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using CatalogResult = boost::variant<std::shared_ptr<WebService::StandardsCatalog>, ErrorCode>;
using RecordsResult = boost::variant<VorinRecordTable, ErrorCode>;
using Params = WebService::CommandFactory::EstimateRecordOperationParams;

// Every command here targets the fixture's single document, which holds records for objects 5, 17,
// 42 and 99.
const VorinDocumentId document{EstimateData::documentId};

// The last answer a command delivered, and how many it delivered.
template<class Result>
struct Answers
{
    // The callback captures this, so the Answers object must outlive every command that may still
    // answer. Each answer overwrites last and increments count, so a test waiting for its n-th
    // answer passes n.
    std::function<void(Result)> callback()
    {
        return [this](Result result) {
            last = std::move(result);
            ++count;
        };
    }
    bool waitFor(int expected)
    {
        // Returns false when the event loop gives up before count reaches expected, for example
        // waitFor(2) after only one answer.
        return processEventsUntil([this, expected] { return count >= expected; });
    }

    boost::optional<Result> last;
    int count = 0;
};

class EstimateCommandsTest : public EstimateServiceFixture
{
protected:
    // A position of the document on the service, as (object, standard, calculation attribute).
    std::vector<std::string> positionsOf(int objectId) const
    {
        std::vector<std::string> positions;
        // Reads the service's stored state directly rather than through the plug-in, so it shows
        // what a command really changed. documents.at(0) relies on the data holding one document,
        // and positions come in stored order.
        const VorinService::ServiceData data = service().store().snapshot();
        for (const auto &record : data.documents.at(0).records) {
            if (record.objectId == objectId)
                positions.push_back(record.standard + ":" + record.calcParam);
        }
        return positions;
    }

    std::shared_ptr<WebService::StandardsCatalog> loadCatalogue()
    {
        Answers<CatalogResult> answers;
        // The trailing () starts the command. The function returns whatever catalogue the factory
        // keeps after the answer, and a failed load leaves that unchanged.
        factory().loadStandardsCatalog(&context, answers.callback())();
        EXPECT_TRUE(answers.waitFor(1));
        return factory().standardsCatalog;
    }

    // The context object handed to every command; it lives as long as the fixture.
    QObject context;
};

// The outer optional is empty before any answer, and the inner one is empty on success. Both cases
// throw, so the test fails instead of reading an empty value.
const ErrorCode &errorOf(const boost::optional<boost::optional<ErrorCode>> &answer)
{
    if (!answer || !*answer)
        throw std::runtime_error("no error was delivered");
    return **answer;
}

} // namespace

TEST_F(EstimateCommandsTest, theCatalogueIsKeptInTheFactoryBeforeTheCallbackRuns)
{
    std::shared_ptr<WebService::StandardsCatalog> keptWhenCalled;
    std::shared_ptr<WebService::StandardsCatalog> delivered;
    bool called = false;
    factory().loadStandardsCatalog(&context, [&](CatalogResult result) {
        // Read inside the callback to prove the factory has already stored the catalogue by the
        // time the caller is told.
        keptWhenCalled = factory().standardsCatalog;
        delivered = boost::get<std::shared_ptr<WebService::StandardsCatalog>>(result);
        called = true;
    })();
    ASSERT_TRUE(processEventsUntil([&] { return called; }));

    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(keptWhenCalled, delivered);
    // The four fixture entries hold three distinct codes, G1, S1 and S2, so the two S1 entries
    // yield one item.
    EXPECT_EQ(delivered->items.size(), 3u);
}

TEST_F(EstimateCommandsTest, aFailedCatalogueLoadLeavesTheFactorysCatalogueAsItWas)
{
    const auto earlier = std::make_shared<WebService::StandardsCatalog>();
    factory().standardsCatalog = earlier;
    // The fault fires only on GetDataList requests whose parameter name is "standart", so the load
    // fails on its standards request.
    service().faults().inject("GetDataList",
                              VorinService::Fault::httpStatus(503).forParamName("standart"));

    Answers<CatalogResult> answers;
    factory().loadStandardsCatalog(&context, answers.callback())();
    ASSERT_TRUE(answers.waitFor(1));

    // The answer must be the ErrorCode alternative, and the catalogue set before the load stays in
    // place.
    EXPECT_NE(boost::get<ErrorCode>(&*answers.last), nullptr);
    EXPECT_EQ(factory().standardsCatalog, earlier);
}

TEST_F(EstimateCommandsTest, addingAndRemovingARecordChangesTheDocumentOnTheService)
{
    loadCatalogue();
    Answers<boost::optional<ErrorCode>> answers;
    const LogCapture log;
    const auto add = factory().estimateRecordOperation(WebService::CommandFactory::Add, document,
                                                       &context, answers.callback());
    const auto remove = factory().estimateRecordOperation(WebService::CommandFactory::Remove,
                                                          document, &context, answers.callback());

    // Object 17 starts with only S2:Area, so a successful add appends S1:NetArea after it.
    add(Params{17, "S1", "NetArea"});
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_FALSE(*answers.last);
    EXPECT_EQ(positionsOf(17), (std::vector<std::string>{"S2:Area", "S1:NetArea"}));

    remove(Params{17, "S2", "Area"});
    ASSERT_TRUE(answers.waitFor(2));
    EXPECT_FALSE(*answers.last);
    EXPECT_EQ(positionsOf(17), std::vector<std::string>{"S1:NetArea"});

    // Each record operation sends exactly one SetDataList request, and the two are told apart by
    // their Action field.
    const auto calls = callsOf("SetDataList");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].request["Data"]["Action"].toString(), "SetPosition");
    EXPECT_EQ(calls[1].request["Data"]["Action"].toString(), "DelPosition");
    EXPECT_EQ(
        log.linesContaining("Add standard modelObject: 17 standard: S1 parameter: NetArea").size(),
        1);
    EXPECT_EQ(
        log.linesContaining("Remove standard modelObject: 17 standard: S2 parameter: Area").size(),
        1);
}

TEST_F(EstimateCommandsTest, aRecordOperationNeedsAKnownStandardAndALoadedCatalogue)
{
    Answers<boost::optional<ErrorCode>> answers;
    const LogCapture log;
    const auto add = factory().estimateRecordOperation(WebService::CommandFactory::Add, document,
                                                       &context, answers.callback());

    // With no catalogue loaded, the add fails inside the plug-in with code 500 and logs the
    // missing catalogue.
    add(Params{5, "S2", "Volume"});
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(errorOf(answers.last).code, 500);
    EXPECT_EQ(errorOf(answers.last).source, ErrorCode::Plugin);
    EXPECT_EQ(log.linesContaining("buildingObject and standardsCatalog is not set").size(), 1);

    loadCatalogue();
    // S404 is not a catalogue code, so even with the catalogue loaded the add fails the same way.
    add(Params{5, "S404", "Volume"});
    ASSERT_TRUE(answers.waitFor(2));
    EXPECT_EQ(errorOf(answers.last).code, 500);
    EXPECT_EQ(errorOf(answers.last).source, ErrorCode::Plugin);

    // Neither failing add sent anything to the service.
    EXPECT_TRUE(callsOf("SetDataList").empty());
}

TEST_F(EstimateCommandsTest, aRejectedRecordOperationDeliversTheError)
{
    loadCatalogue();
    Answers<boost::optional<ErrorCode>> answers;
    // Object 17 has no S1:Volume record. The service's rejection arrives as a WebServiceTransport
    // error, not a plug-in one.
    factory().estimateRecordOperation(WebService::CommandFactory::Remove, document, &context,
                                      answers.callback())(Params{17, "S1", "Volume"});
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(errorOf(answers.last).source, ErrorCode::WebServiceTransport);
}

TEST_F(EstimateCommandsTest, allRecordsAreAskedForWithAnEmptyObjectList)
{
    Answers<RecordsResult> all;
    Answers<RecordsResult> some;
    // Both commands start before either wait, so their requests may overlap.
    factory().getAllEstimateRecords(document, &context, all.callback())();
    factory().getEstimateRecords({17}, document, &context, some.callback())();
    ASSERT_TRUE(all.waitFor(1) && some.waitFor(1));

    // The document holds five records, two of them S1 records on object 5, and the full list has
    // four entries; object 17 alone has one.
    EXPECT_EQ(boost::get<VorinRecordTable>(*all.last).size(), 4u);
    EXPECT_EQ(boost::get<VorinRecordTable>(*some.last).size(), 1u);
    const auto calls = callsOf("GetDataListById");
    ASSERT_EQ(calls.size(), 2u);
    const auto objectsOf = [](const VorinService::RecordedCall &call) {
        return call.request["Data"]["bimRequestList"][0]["ParamId"].toString();
    };
    // An empty ParamId asks for every object, while the single id 17 is sent as "17".
    EXPECT_EQ(objectsOf(calls[0]), "");
    EXPECT_EQ(objectsOf(calls[1]), "17");
}

TEST_F(EstimateCommandsTest, documentsAndEstimatesAreDeliveredToTheCallback)
{
    Answers<boost::variant<std::vector<WebService::VorinDocumentInfo>, ErrorCode>> documents;
    factory().getDocuments(&context, documents.callback())();
    ASSERT_TRUE(documents.waitFor(1));
    EXPECT_EQ(boost::get<std::vector<WebService::VorinDocumentInfo>>(*documents.last).size(), 1u);

    using Rows = boost::optional<std::vector<std::map<int, std::string>>>;
    // createDocs takes a future of rows computed on the global pool. Each row maps column numbers
    // to cell texts.
    const QFuture<Rows> rows = WebService::runOnPool(*QThreadPool::globalInstance(), [] {
        return Rows(std::vector<std::map<int, std::string>>{
            {{0, "5"}, {2, "Стена"}, {3, "Volume"}, {4, "2.5"}, {7, "ID-5"}}});
    });
    Answers<boost::variant<WebService::VorinDocumentInfo, ErrorCode>> created;
    factory().createDocs(rows, document, &context, created.callback())();
    ASSERT_TRUE(created.waitFor(1));
    // The created document is answered with the id of the existing document it was made for, and
    // the service then holds three estimate items for it.
    EXPECT_EQ(boost::get<WebService::VorinDocumentInfo>(*created.last).id,
              EstimateData::documentId);
    EXPECT_EQ(service().store().snapshot().documents.at(0).estimateItems.size(), 3u);
}

#include "ServiceClient.h"
#include "StandInServiceFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace VorinService;
using namespace std::chrono_literals;

namespace {

// Id of the first construction project in the sample data, sent as IdBuildingObject when listing
// documents.
const std::string kProject = "8d3f2b61-4a7c-4e0b-9f15-2c6a1e7d9b40";

class StandInServiceFaultTest : public StandInServiceFixture
{
protected:
    // Calls GetVersion on a proxy of its own and returns the gSOAP status: SOAP_OK, an HTTP status
    // number such as 401, or a fault code. When version is given it copies the returned text into
    // it; after a failed call that text is empty, as the dropped-connection test checks.
    int getVersion(std::string *version = nullptr) const
    {
        const auto proxy = ServiceClient(url(), user(), password()).proxy();
        _ns1__GetVersion request;
        _ns1__GetVersionResponse response;
        const int result = proxy->GetVersion(&request, response);
        if (version)
            *version = response.return_;
        return result;
    }
};

// One row of the table-driven transport test: a label printed when its expectation fails, the
// fault to arm and the status the client must then return.
struct TransportFaultCase
{
    const char *name;
    Fault fault;
    int expectedResult;
};

} // namespace

TEST_F(StandInServiceFaultTest, transportFaultsReachTheClientAsTheirStatus)
{
    // A delayed 503 must still come back as 503, so the delay does not hide the status. A receiver
    // SOAP fault maps to SOAP_SVR_FAULT rather than to an HTTP number.
    const TransportFaultCase cases[] = {
        {"HTTP 500", Fault::httpStatus(500), 500},
        {"HTTP 401", Fault::httpStatus(401), 401},
        {"HTTP 503 after a delay", Fault::httpStatus(503).after(20ms), 503},
        {"receiver fault", Fault::soapFault("Сервис недоступен", "<reason>обслуживание</reason>"),
         SOAP_SVR_FAULT},
    };
    for (const TransportFaultCase &faultCase : cases) {
        service().faults().inject("GetVersion", faultCase.fault);
        EXPECT_EQ(getVersion(), faultCase.expectedResult) << faultCase.name;
    }
    // Clearing the operation must restore a normal answer, showing the injected faults left the
    // service usable.
    service().faults().clear("GetVersion");
    EXPECT_EQ(getVersion(), SOAP_OK);
}

TEST_F(StandInServiceFaultTest, aSoapFaultCarriesItsStringAndDetail)
{
    service().faults().inject(
        "GetVersion", Fault::soapFault("Сервис недоступен", "<reason>обслуживание</reason>"));
    const auto proxy = ServiceClient(url(), user(), password()).proxy();
    _ns1__GetVersion request;
    _ns1__GetVersionResponse response;
    // The fault string and detail are parsed into the context of the proxy that made the call, so
    // they are read from this same proxy.
    ASSERT_EQ(proxy->GetVersion(&request, response), SOAP_SVR_FAULT);
    EXPECT_STREQ(proxy->soap_fault_string(), "Сервис недоступен");
    ASSERT_TRUE(proxy->soap_fault_detail());
    // The detail is matched by substring, so any markup around the reason element does not affect
    // the check.
    EXPECT_NE(std::string(proxy->soap_fault_detail()).find("обслуживание"), std::string::npos);
}

TEST_F(StandInServiceFaultTest, aDroppedConnectionFailsTheCall)
{
    service().faults().inject("GetVersion", Fault::dropConnection());
    std::string version;
    EXPECT_NE(getVersion(&version), SOAP_OK);
    EXPECT_TRUE(version.empty());
    // The call counts once in the recorder even though the connection was dropped without an
    // answer.
    EXPECT_EQ(service().recorder().callsOf("GetVersion").size(), 1u);
}

TEST_F(StandInServiceFaultTest, errorAnswersSetTheErrorFlagWithOrWithoutDescription)
{
    service().faults().inject("GetDocsByBuildingObject", Fault::errorAnswer("Нет доступа"));
    service().faults().inject("CreateDocs", Fault::errorAnswer(std::nullopt));

    const auto documentsProxy = ServiceClient(url(), user(), password()).proxy();
    _ns1__GetDocsByBuildingObject documentsRequest;
    documentsRequest.IdBuildingObject = kProject;
    _ns1__GetDocsByBuildingObjectResponse documents;
    // An error answer is an ordinary SOAP_OK reply whose payload sets IsError, unlike the
    // transport faults above.
    ASSERT_EQ(documentsProxy->GetDocsByBuildingObject(&documentsRequest, documents), SOAP_OK);
    ASSERT_TRUE(documents.return_);
    EXPECT_TRUE(documents.return_->IsError);
    ASSERT_TRUE(documents.return_->Description);
    EXPECT_EQ(*documents.return_->Description, "Нет доступа");

    // A second proxy keeps the first response's data alive, because an answer lives only as long
    // as its proxy.
    const auto createProxy = ServiceClient(url(), user(), password()).proxy();
    ns2__bimCreateRequest data;
    _ns1__CreateDocs createRequest;
    createRequest.Data = &data;
    _ns1__CreateDocsResponse created;
    ASSERT_EQ(createProxy->CreateDocs(&createRequest, created), SOAP_OK);
    ASSERT_TRUE(created.return_);
    EXPECT_TRUE(created.return_->IsError);
    // errorAnswer(std::nullopt) leaves Description absent, as a null pointer rather than an empty
    // string.
    EXPECT_FALSE(created.return_->Description);
}

TEST_F(StandInServiceFaultTest, aFaultForOneListLeavesTheOtherListsAnswered)
{
    // forParamName limits the fault to requests whose item has ParamName all_types, so the same
    // operation keeps answering other lists.
    service().faults().inject("GetDataList", Fault::httpStatus(500).forParamName("all_types"));
    // Builds a GetDataList request the way the plug-in does: one item named after the list, with
    // an empty value and id. The strings are locals, so the item's pointers stay valid for the
    // whole call.
    const auto list = [&](const char *name) {
        const auto proxy = ServiceClient(url(), user(), password()).proxy();
        std::string paramName = name;
        std::string empty;
        ns2__bimRequest item;
        item.ParamName = &paramName;
        item.ParamValue = &empty;
        item.ParamId = &empty;
        _ns1__GetDataList request;
        request.Data = &item;
        _ns1__GetDataListResponse response;
        return proxy->GetDataList(&request, response);
    };
    // Asking for other lists before and after the faulted one shows that the fault reaches neither
    // of them.
    EXPECT_EQ(list("standart"), SOAP_OK);
    EXPECT_EQ(list("all_types"), 500);
    EXPECT_EQ(list("build"), SOAP_OK);
}

TEST_F(StandInServiceFaultTest, servesDelayedRequestsConcurrentlyAndCountsThem)
{
    const int clients = 4;
    // The 500 ms delay keeps every request in flight long enough for all four threads to overlap,
    // so the peak in-flight count must reach four.
    service().faults().inject("GetVersion", Fault::delay(500ms));
    // -1 marks a thread that never stored a result.
    std::vector<int> results(clients, -1);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([this, &results, i] { results[i] = getVersion(); });
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(results, std::vector<int>(clients, SOAP_OK));
    EXPECT_EQ(service().inFlight().maximum(), clients);
    EXPECT_EQ(service().inFlight().current(), 0);

    // Resetting clears the peak, so the single call made afterwards must report a maximum of
    // exactly one.
    service().inFlight().reset();
    service().faults().clearAll();
    getVersion();
    EXPECT_EQ(service().inFlight().maximum(), 1);
}

// A client that gives up before the (long) catalogue answer closes its end; writing the answer
// to it must not take the serving process down.
TEST_F(StandInServiceFaultTest, aClientThatLeavesBeforeTheAnswerDoesNotStopTheService)
{
    // The delay is longer than the client's receive timeout set below, so every client has given
    // up before the answer is written.
    service().faults().inject("GetDataList", Fault::delay(300ms));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto proxy = ServiceClient(url(), user(), password()).proxy();
        // gSOAP reads a negative value as microseconds, so this is 50 ms and each call fails on
        // its timeout while the service is still delaying.
        proxy->soap->recv_timeout = -50000; // microseconds
        RequestItems items;
        _ns1__GetDataList request;
        request.Data = items.add("standart");
        _ns1__GetDataListResponse response;
        EXPECT_NE(proxy->GetDataList(&request, response), SOAP_OK);
    }
    // Waits until the service has finished with all three abandoned requests, so the GetVersion
    // check below runs after the writes to the closed connections.
    while (service().inFlight().current() != 0)
        std::this_thread::sleep_for(5ms);
    service().faults().clearAll();
    EXPECT_EQ(getVersion(), SOAP_OK);
}

// Stopping the service ends a request that waits in an injected delay instead of answering it.
TEST(StandInServiceStopTest, stoppingEndsDelayedRequests)
{
    // Uses its own runner instead of the fixture, so the test can stop the service mid-request by
    // resetting this pointer.
    auto runner = std::make_unique<ServiceRunner>();
    // The delay is far longer than the test should run, so the call can only end when the service
    // stops.
    runner->service().faults().inject("GetVersion", Fault::delay(std::chrono::minutes(10)));
    const ServiceClient caller(runner->url(), runner->user(), runner->password());
    int result = SOAP_OK;
    std::thread request([&] {
        const auto proxy = caller.proxy();
        _ns1__GetVersion in;
        _ns1__GetVersionResponse out;
        result = proxy->GetVersion(&in, out);
    });
    // Polls until the request is inside the service, so the stop lands during the delay and not
    // before the call is accepted.
    while (runner->service().inFlight().current() == 0)
        std::this_thread::sleep_for(5ms);
    // Destroying the runner stops the service. The waiting request must then end with a failure
    // status; join would hang if it never ended.
    runner.reset();
    request.join();
    EXPECT_NE(result, SOAP_OK);
}

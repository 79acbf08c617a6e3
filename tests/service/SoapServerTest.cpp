// How the stand-in service holds its connections, over HTTP on 127.0.0.1: requests that follow
// each other on one connection, heads that are slow to come, and more connections than it holds.
#include "ProcessStatus.h"
#include "RawHttpClient.h"
#include "ServiceRunner.h"
#include "Soap12Fault.h"
#include "StandInService.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

std::string withConnectionClose(std::string request)
{
    // The header goes right after the first CRLF, which ends the request line, so it always lands
    // in the head.
    return request.insert(request.find("\r\n") + 2, "Connection: close\r\n");
}

bool answersVersion(const RawHttpReply &reply)
{
    // Both the status and the sample data's version text must match; the return element is
    // searched for in the raw body.
    return reply.status == 200 &&
           reply.body.find("<ns1:return>2.0.17.305</ns1:return>") != std::string::npos;
}

class SoapServerTest : public ::testing::Test
{
protected:
    explicit SoapServerTest(VorinService::ServerLimits limits = {})
        : m_runner(ServiceRunner::sampleData(), limits)
    {}

    std::string post(const std::string &body) const
    {
        // Every request built here carries the runner's own credentials, so the service accepts
        // it.
        return httpPost(soapEnvelope(body), m_runner.user(), m_runner.password());
    }

    std::string getVersion() const { return post("<ns1:GetVersion/>"); }

    std::vector<std::string> recordedOperations() const
    {
        std::vector<std::string> operations;
        // Only the operation names are kept, in the order the recorder lists them.
        for (const auto &call : m_runner.service().recorder().calls())
            operations.push_back(call.operation);
        return operations;
    }

    ServiceRunner m_runner;
};

// Limits that make slow clients show within seconds.
VorinService::ServerLimits shortHeadTimeout(std::size_t maxConnections)
{
    VorinService::ServerLimits limits;
    limits.headTimeout = 1s;
    limits.maxConnections = maxConnections;
    return limits;
}

class SoapServerDeadlineTest : public SoapServerTest
{
protected:
    SoapServerDeadlineTest()
        : SoapServerTest(shortHeadTimeout(VorinService::ServerLimits::kDefaultMaxConnections))
    {}
};

class SoapServerLimitTest : public SoapServerTest
{
protected:
    // Four connections are few enough for a test to fill them all with slow clients.
    static constexpr std::size_t kMaxConnections = 4;
    SoapServerLimitTest()
        : SoapServerTest(shortHeadTimeout(kMaxConnections))
    {}
};

} // namespace

TEST_F(SoapServerTest, answersPipelinedRequestsInOrderEachAsItsOwnBody)
{
    RawHttpClient client(m_runner.port());
    // Both requests go out in one write, so the second follows the first body directly; readReply
    // separates the two answers.
    client.send(getVersion() + getVersion());
    for (int answer = 0; answer < 2; ++answer) {
        const RawHttpReply reply = client.readReply();
        EXPECT_TRUE(answersVersion(reply)) << reply.head << reply.body;
        EXPECT_TRUE(reply.hasHeader("Connection: keep-alive")) << reply.head;
    }

    // A chunked body ends with its last chunk; what follows is the next request.
    const std::string chunkedVersion =
        chunkedHttpPost(soapEnvelope("<ns1:GetVersion/>"), m_runner.user(), m_runner.password(), 9);
    // A Content-Length body, a chunked body in 9-byte chunks and a closing request go out in one
    // write, which checks that each framing ends exactly where the next request starts.
    client.send(post("<ns1:GetUOM/>") + chunkedVersion + withConnectionClose(getVersion()));
    const RawHttpReply units = client.readReply();
    EXPECT_EQ(units.status, 200);
    EXPECT_NE(units.body.find("GetUOMResponse"), std::string::npos) << units.body;
    EXPECT_TRUE(answersVersion(client.readReply()));
    const RawHttpReply last = client.readReply();
    EXPECT_TRUE(answersVersion(last));
    EXPECT_TRUE(last.hasHeader("Connection: close")) << last.head;
    // After the reply marked Connection: close the server ends the connection, so the next read
    // sees it closed.
    EXPECT_TRUE(client.readReply().closed);

    const std::vector<std::string> expected = {"GetVersion", "GetVersion", "GetUOM", "GetVersion",
                                               "GetVersion"};
    // Five calls in the order they were sent: the two pipelined GetVersion calls, then GetUOM, the
    // chunked GetVersion and the closing one.
    EXPECT_EQ(recordedOperations(), expected);
}

TEST_F(SoapServerTest, aRefusedRequestEndsTheConnectionWithoutServingWhatFollows)
{
    RawHttpClient client(m_runner.port());
    // The first request has a wrong password, and a good request follows it directly in the same
    // write.
    client.send(httpPost(soapEnvelope("<ns1:GetVersion/>"), m_runner.user(), "wrong") +
                getVersion());
    const RawHttpReply refused = client.readReply();
    EXPECT_EQ(refused.status, 401);
    EXPECT_TRUE(refused.hasHeader("Connection: close"));
    EXPECT_TRUE(client.readReply().closed);
    const auto calls = m_runner.service().recorder().calls();
    // Only the refused request was recorded; the request behind it was never handled.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].authorised);
}

TEST_F(SoapServerDeadlineTest, aHeadThatDoesNotArriveInTimeIsAnsweredAndItsConnectionClosed)
{
    const std::string request = getVersion();
    RawHttpClient stalled(m_runner.port());
    // The head is sent without its blank line, so the server never sees it end.
    stalled.send(request.substr(0, request.find("\r\n\r\n")));
    // A second connection, opened at the same time, sends nothing at all.
    RawHttpClient silent(m_runner.port());

    const RawHttpReply reply = stalled.readReply();
    EXPECT_EQ(reply.status, 400);
    EXPECT_TRUE(reply.hasHeader("Connection: close"));
    const Soap12Fault fault = Soap12Fault::read(reply.body);
    EXPECT_EQ(fault.problem, "") << reply.body;
    EXPECT_EQ(fault.code, "Sender");
    // The reason names the configured head time-out of 1 s.
    EXPECT_EQ(fault.reason, "The request head did not arrive whole within 1 s");
    EXPECT_TRUE(stalled.readReply().closed);

    // A connection that sends nothing is let go without an answer.
    const RawHttpReply nothing = silent.readReply();
    EXPECT_TRUE(nothing.closed);
    EXPECT_EQ(nothing.status, 0);
    // Neither connection reached the service.
    EXPECT_TRUE(recordedOperations().empty());
}

// Between requests a kept connection may stay silent for the receive time-out; the head time-out
// counts from its next request's first byte.
TEST_F(SoapServerDeadlineTest, aKeptConnectionMayRestLongerThanTheHeadTimeOutBetweenRequests)
{
    RawHttpClient client(m_runner.port());
    client.send(getVersion());
    EXPECT_TRUE(answersVersion(client.readReply()));
    // 1.5 s is longer than the 1 s head time-out, so the next request is only answered if the
    // time-out does not run while the connection rests.
    std::this_thread::sleep_for(1500ms);
    client.send(getVersion());
    EXPECT_TRUE(answersVersion(client.readReply()));
}

TEST_F(SoapServerLimitTest, connectionsBeyondTheLimitWaitUntilOneCloses)
{
    const std::string request = getVersion();
    // Twenty bytes stop inside the request line, so none of these heads can ever finish.
    const std::string partialHead = request.substr(0, 20);
    std::vector<std::unique_ptr<RawHttpClient>> slow;
    for (std::size_t index = 0; index < kMaxConnections; ++index) {
        slow.push_back(std::make_unique<RawHttpClient>(m_runner.port()));
        slow.back()->send(partialHead);
    }
    RawHttpClient good(m_runner.port());
    good.send(request);
    // With all four places held by slow clients, this can only succeed once the head time-out
    // frees one.
    EXPECT_TRUE(answersVersion(good.readReply()));
    // The good client was served only once a slow one was refused and let go.
    std::size_t refusedBefore = 0;
    for (const auto &client : slow)
        refusedBefore += client->hasInput() ? 1 : 0;
    EXPECT_GE(refusedBefore, 1u);
    for (const auto &client : slow)
        EXPECT_EQ(client->readReply().status, 400);
}

// Three hundred clients send their heads one byte a second. They hold descriptors only, until
// the head time-out closes them, and a good client is answered throughout.
TEST(SoapServerSlowClientsTest, slowHeadsHoldNoThreadsAndAGoodClientIsAnsweredThroughout)
{
    VorinService::ServerLimits limits;
    limits.headTimeout = 2s;
    // 400 leaves room for the 300 slow clients plus the good ones, so the connection limit plays
    // no part here.
    limits.maxConnections = 400;
    ServiceRunner runner(ServiceRunner::sampleData(), limits);
    const std::string request =
        httpPost(soapEnvelope("<ns1:GetVersion/>"), runner.user(), runner.password());
    const std::size_t threadsBefore = ProcessStatus::threadCount();
    const std::size_t residentBefore = ProcessStatus::residentBytes();

    struct SlowClient
    {
        std::unique_ptr<RawHttpClient> client;
        bool answered = false;
    };
    std::vector<SlowClient> slow(300);
    for (SlowClient &client : slow)
        client.client = std::make_unique<RawHttpClient>(runner.port());

    std::size_t mostThreads = 0;
    std::size_t mostResident = 0;
    int answeredWhileAllSlowWereOpen = 0;
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    auto nextByte = std::chrono::steady_clock::now();
    std::size_t bytesSent = 0;
    std::size_t answered = 0;
    // The loop ends when every slow client has been answered, or after 30 s.
    while (answered < slow.size() && std::chrono::steady_clock::now() < giveUp) {
        if (std::chrono::steady_clock::now() >= nextByte) {
            for (SlowClient &client : slow) {
                if (!client.answered)
                    client.client->send(request.substr(bytesSent, 1));
            }
            ++bytesSent;
            nextByte += 1s;
        }
        // A fresh good client each round, sent with Connection: close so the server ends it after
        // its one reply.
        RawHttpClient good(runner.port());
        good.send(withConnectionClose(request));
        const RawHttpReply reply = good.readReply();
        ASSERT_TRUE(answersVersion(reply)) << reply.head << reply.body;
        // Counts the good answers given while no slow client had yet been answered, that is, while
        // all 300 were still open.
        if (answered == 0)
            ++answeredWhileAllSlowWereOpen;
        mostThreads = std::max(mostThreads, ProcessStatus::threadCount());
        mostResident = std::max(mostResident, ProcessStatus::residentBytes());
        // The 50 ms pause lets the server write its answers to timed-out clients before hasInput
        // looks for them.
        std::this_thread::sleep_for(50ms);
        for (SlowClient &client : slow) {
            if (!client.answered && client.client->hasInput()) {
                client.answered = true;
                ++answered;
            }
        }
    }
    // The accepting thread holds them all; each good request had a thread while it was served.
    EXPECT_LE(mostThreads, threadsBefore + 3);
    // The memory check only runs when residentBytesTellUse is true.
    if (ProcessStatus::residentBytesTellUse) {
        // A thread and a SOAP context for each slow client would take some 50 MiB.
        EXPECT_LT(mostResident, residentBefore + (16 << 20));
    }
    EXPECT_GT(answeredWhileAllSlowWereOpen, 0);
    // ASSERT stops the test here, so the reads below never wait out their limit on clients that
    // were not answered.
    ASSERT_EQ(answered, slow.size());
    for (SlowClient &client : slow) {
        const RawHttpReply reply = client.client->readReply();
        EXPECT_EQ(reply.status, 400) << reply.closed << " " << reply.head << reply.body;
        EXPECT_EQ(Soap12Fault::read(reply.body).reason,
                  "The request head did not arrive whole within 2 s");
        // After sending the fault, the server closes each slow connection.
        EXPECT_TRUE(client.client->readReply().closed);
    }
}

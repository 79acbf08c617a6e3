// How a service call uses the network: the whole reply within the receive time-out, however
// slowly it arrives, and a call abandoned at once when the plug-in stops while it still
// connects; names are looked up as well as numeric addresses.
#include "CallAbandonment.h"
#include "ErrorText.h"
#include "FullBacklogListener.h"
#include "LogCapture.h"
#include "PacedReplyResponder.h"
#include "RawHttpResponder.h"
#include "SoapTimeouts.h"
#include "VorinWebServiceConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace WebService;
using namespace std::chrono_literals;

namespace {

const char versionReply[] =
    "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
    "<m:GetVersionResponse xmlns:m=\"CM_BIM\"><m:return>2.0.0.0</m:return>"
    "</m:GetVersionResponse></env:Body></env:Envelope>";

std::string httpHead(std::size_t contentLength)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml; charset=utf-8\r\n"
           "Content-Length: " +
           std::to_string(contentLength) + "\r\n\r\n";
}

boost::variant<ConnectionInfo, ErrorCode> connectTo(const std::string &url)
{
    return connectToWebService(Url{url}, Username{"user"}, Password{"secret"});
}

class CallTransportTest : public testing::Test
{
protected:
    ~CallTransportTest() override
    {
        setSoapTimeouts(m_saved);
        allowServiceCalls();
    }

private:
    const SoapTimeouts m_saved = soapTimeouts();
};

} // namespace

TEST_F(CallTransportTest, aReplyThatTricklesInFailsUnansweredAtTheReceiveTimeOut)
{
    constexpr auto receive = 2s;
    setSoapTimeouts({10s, 10s, receive});
    // Each byte comes well within the time-out of a single read, the whole reply never within
    // the call's.
    TestSupport::PacedReplyResponder responder(
        {httpHead(sizeof versionReply - 1), versionReply, 1s, false});

    const auto start = std::chrono::steady_clock::now();
    const auto result = connectTo(responder.url());
    const auto took = std::chrono::steady_clock::now() - start;

    const ErrorCode *error = boost::get<ErrorCode>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(errorMessage(*error), QString("веб сервис не ответил"));
    EXPECT_TRUE(responder.stillAnswering()) << "the call waited for the whole reply";
    EXPECT_LT(responder.sentBytes(), httpHead(0).size() + sizeof versionReply / 2);
    // A generous margin for a loaded machine: the reply alone would take minutes.
    EXPECT_LT(took, receive + 20s);
}

TEST_F(CallTransportTest, aReplyThatArrivesWithinTheReceiveTimeOutIsRead)
{
    setSoapTimeouts({10s, 10s, 2s});
    TestSupport::PacedReplyResponder responder(
        {httpHead(sizeof versionReply - 1), versionReply, 0ms, false});

    const auto result = connectTo(responder.url());

    EXPECT_NE(boost::get<ConnectionInfo>(&result), nullptr)
        << formatErrorCode("connect", boost::get<ErrorCode>(result)).toStdString();
}

TEST_F(CallTransportTest, stoppingAbandonsACallWhoseConnectionIsNotYetMade)
{
    // Far longer than the bound below: only the abandonment can end the call in time.
    constexpr auto connect = 120s;
    setSoapTimeouts({connect, 10s, 10s});
    const TestSupport::FullBacklogListener unreachable;
    const std::string url =
        "http://127.0.0.1:" + std::to_string(unreachable.port()) + "/vorin30/ws/bim.z9ws";
    const LogCapture log;
    auto call = std::async(std::launch::async, [&] { return connectTo(url); });
    while (!unreachable.attemptWaiting())
        std::this_thread::sleep_for(10ms);

    abandonServiceCalls();

    // Generous for a loaded machine, and still far from the connect time-out.
    ASSERT_EQ(call.wait_for(connect / 4), std::future_status::ready);
    const auto result = call.get();
    const ErrorCode *error = boost::get<ErrorCode>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(errorMessage(*error), QString("веб сервис не доступен"));
    EXPECT_EQ(log.linesContaining("Call abandoned").size(), 1);
}

TEST_F(CallTransportTest, aCallStartedAfterTheStopFailsWithoutConnecting)
{
    TestSupport::RawHttpResponder responder;
    abandonServiceCalls();
    const LogCapture log;

    const auto result = connectTo(responder.url());

    EXPECT_NE(boost::get<ErrorCode>(&result), nullptr);
    EXPECT_EQ(log.linesContaining("Call abandoned").size(), 1);
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(CallTransportTest, aServiceIsReachedByItsHostName)
{
    TestSupport::RawHttpResponder responder;
    responder.enqueueReply(versionReply);
    const std::string url =
        "http://localhost:" + std::to_string(responder.port()) + "/vorin30/ws/bim.z9ws";

    const auto result = connectTo(url);

    EXPECT_NE(boost::get<ConnectionInfo>(&result), nullptr)
        << formatErrorCode("connect", boost::get<ErrorCode>(result)).toStdString();
    EXPECT_EQ(responder.lastRequest().header("Host"),
              "localhost:" + std::to_string(responder.port()));
}

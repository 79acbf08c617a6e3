// How a service call uses the network: the whole reply within the receive time-out, however
// slowly it arrives, and a call abandoned at once when the plug-in stops while it still
// connects or sends; names are looked up as well as numeric addresses.
#include "CallAbandonment.h"
#include "CallProxy.h"
#include "ErrorText.h"
#include "FullBacklogListener.h"
#include "LogCapture.h"
#include "PacedReplyResponder.h"
#include "RawHttpResponder.h"
#include "SoapTimeouts.h"
#include "VorinWebServiceConnection.h"
#include "WebServiceProxy.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>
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

// A listening socket on 127.0.0.1 that never accepts: a client connects into its queue and
// sends until the system's buffers are full, and then waits to send the rest.
class UnreadListener final
{
public:
    UnreadListener()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length);
        ::listen(m_listener, 4);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~UnreadListener() { ::close(m_listener); }

    UnreadListener(const UnreadListener &) = delete;
    UnreadListener &operator=(const UnreadListener &) = delete;

    std::string url() const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/vorin30/ws/bim.z9ws";
    }

    // Whether a connection to it has bytes that it could not send yet.
    bool sendingStalled() const
    {
        std::ifstream table("/proc/self/net/tcp");
        std::string line;
        std::getline(table, line);
        while (std::getline(table, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues;
            fields >> slot >> local >> remote >> state >> queues;
            unsigned remotePort = 0;
            unsigned long unsent = 0;
            if (std::sscanf(remote.c_str(), "%*8X:%X", &remotePort) == 1 && remotePort == m_port &&
                std::sscanf(queues.c_str(), "%lX", &unsent) == 1 && unsent > 0)
                return true;
        }
        return false;
    }

private:
    const int m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    std::uint16_t m_port = 0;
};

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
    EXPECT_EQ(log.texts(QtInfoMsg).filter("Call abandoned").join('\n').toStdString(),
              "Call abandoned at stop: Get Web Service version");
    EXPECT_EQ(log.linesContaining("Assertion failed").join('\n').toStdString(), "");
}

TEST_F(CallTransportTest, stoppingAbandonsACallThatIsStillSendingItsRequest)
{
    constexpr auto send = 120s;
    setSoapTimeouts({10s, send, 10s});
    const UnreadListener listener;
    QMutex mutex;
    const Proxy proxy{createStandaloneProxy(ConnectionInfo{listener.url(), "user", "secret"}),
                      &mutex};
    // Far more than the buffers of both ends of the connection take.
    const QString largeProjectId(16 * 1024 * 1024, QLatin1Char('x'));
    const LogCapture log;
    auto call = std::async(std::launch::async,
                           [&] { return setBuildingObject(proxy, largeProjectId, "1"); });
    while (!listener.sendingStalled())
        std::this_thread::sleep_for(10ms);

    abandonServiceCalls();

    // Generous for a loaded machine, and still far from the send time-out.
    ASSERT_EQ(call.wait_for(send / 4), std::future_status::ready);
    EXPECT_TRUE(call.get());
    EXPECT_EQ(log.texts(QtInfoMsg).filter("Unable to set building object.").size(), 1);
    EXPECT_EQ(log.linesContaining("Assertion failed").join('\n').toStdString(), "");
}

TEST_F(CallTransportTest, aCallStartedAfterTheStopFailsWithoutConnecting)
{
    TestSupport::RawHttpResponder responder;
    abandonServiceCalls();
    const LogCapture log;

    const auto result = connectTo(responder.url());

    EXPECT_NE(boost::get<ErrorCode>(&result), nullptr);
    EXPECT_EQ(log.texts(QtInfoMsg).filter("Call abandoned").join('\n').toStdString(),
              "Call abandoned at stop: Get Web Service version");
    EXPECT_EQ(log.linesContaining("Assertion failed").join('\n').toStdString(), "");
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

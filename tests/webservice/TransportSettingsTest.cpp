#include "CallProxy.h"
#include "CommandFactory.h"
#include "ErrorCode.h"
#include "LogCapture.h"
#include "SoapTimeouts.h"
#include "VorinWebServiceConnection.h"
#include "WebServiceProxy.h"

#include <QMutex>
#include <QString>

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

using namespace WebService;

namespace {

// A peer on 127.0.0.1 that accepts one connection and closes it at once. The client's first
// write still succeeds; the peer answers it with a reset, so the next write finds the
// connection gone.
class HangingUpPeer final
{
public:
    HangingUpPeer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 1);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { hangUpOnce(); });
    }
    ~HangingUpPeer()
    {
        m_thread.join();
        ::close(m_listener);
    }

    std::string url() const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/vorin30/ws/bim.z9ws";
    }

private:
    void hangUpOnce() const
    {
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        ::close(connection);
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

TEST(TransportSettingsTest, aPeerThatHangsUpWhileTheRequestIsSentEndsTheCallWithAnError)
{
    LogCapture log;
    HangingUpPeer peer;
    QMutex mutex;
    const Proxy proxy{createStandaloneProxy(ConnectionInfo{peer.url(), "user", "password"}),
                      &mutex};
    // Far more than the socket buffers take, so the client is still writing when the reset
    // arrives; without the transport settings the write would raise SIGPIPE and end the process.
    const QString largeProjectId(16 * 1024 * 1024, QLatin1Char('x'));

    const boost::optional<ErrorCode> error = setBuildingObject(proxy, largeProjectId, "1");

    ASSERT_TRUE(error);
    EXPECT_EQ(error->source, 1);
    EXPECT_NE(error->code, 0);
    EXPECT_FALSE(log.linesContaining(QStringLiteral("Unable to set building object.")).isEmpty());
}

// Every command runs on a proxy of its own made from the factory's master: it carries the UTF-8
// modes, the time-outs in force, sending without SIGPIPE, the kernel's own socket buffers and the
// factory's address and credentials, in texts of its own.
TEST(TransportSettingsTest, aFactoryCallsProxyCarriesTheModesTimeOutsAndAddressOfTheConnection)
{
    const SoapTimeouts saved = soapTimeouts();
    setSoapTimeouts({std::chrono::seconds(3), std::chrono::seconds(4), std::chrono::seconds(5)});
    const std::string url = "http://127.0.0.1:9/vorin30/ws/bim.z9ws";
    CommandFactory factory(ConnectionInfo{url, "estimator", "secret"}, boost::none);

    const Proxy first = factory.proxy();
    const Proxy second = factory.proxy();
    factory.connectionInfo.password = "changed";
    setSoapTimeouts(saved);

    ASSERT_NE(first.ptr, nullptr);
    const struct soap &context = *first.ptr->soap;
    EXPECT_EQ(context.imode & SOAP_C_UTFSTRING, SOAP_C_UTFSTRING);
    EXPECT_EQ(context.omode & SOAP_C_UTFSTRING, SOAP_C_UTFSTRING);
    EXPECT_EQ(context.connect_timeout, 3);
    EXPECT_EQ(context.send_timeout, 4);
    EXPECT_EQ(context.recv_timeout, 5);
    EXPECT_EQ(context.socket_flags, MSG_NOSIGNAL);
    EXPECT_EQ(context.sndbuf, 0) << "the kernel sizes the socket buffers";
    EXPECT_EQ(context.rcvbuf, 0);
    EXPECT_STREQ(first.ptr->soap_endpoint, url.c_str());
    EXPECT_STREQ(context.userid, "estimator");
    EXPECT_STREQ(context.passwd, "secret") << "the call keeps the password it was given";
    EXPECT_NE(first.ptr->soap, second.ptr->soap);
    EXPECT_EQ(first.mutex, second.mutex);
}

} // namespace

#include "CallProxy.h"
#include "ErrorCode.h"
#include "LogCapture.h"
#include "VorinWebServiceConnection.h"
#include "WebServiceProxy.h"

#include <QMutex>
#include <QString>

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

} // namespace

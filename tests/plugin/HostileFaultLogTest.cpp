// A service that answers with a fault made to harm the log: its reason holds a line break
// followed by a forged entry, its detail is 200 MB long. The real log handler writes the
// plug-in's log file; every call adds one bounded entry, and the detail is never held whole.
#include "CommandFactory.h"
#include "PluginMessageHandler.h"
#include "StderrCapture.h"
#include "VorinWebServiceConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr std::uint64_t detailBytes = std::uint64_t{200} << 20;
const std::string forgedEntry = "2030-01-01 00:00:00.000:PluginVorin:C: FORGED LINE";
// One entry: the report's lines with the heads of reason and detail, and room to spare.
constexpr qint64 entryBound = 12 * 1024;
// The most the process may grow while it reads the fault: a few times the heads and the
// runtime's buffers, far below the detail.
constexpr qint64 residentGrowthBoundKiB = 16 * 1024;

bool sendAll(int connection, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(connection, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Answers every connection on 127.0.0.1 with the hostile fault, writing the detail as it goes.
class HostileFaultService final
{
public:
    HostileFaultService()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~HostileFaultService()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }

    HostileFaultService(const HostileFaultService &) = delete;
    HostileFaultService &operator=(const HostileFaultService &) = delete;

    std::string url() const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/vorin30/ws/bim.z9ws";
    }

private:
    void serve()
    {
        for (;;) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                return;
            answer(connection);
            ::close(connection);
        }
    }

    static void answer(int connection)
    {
        readRequest(connection);
        const std::string head =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
            "<env:Fault><env:Code><env:Value>env:Receiver</env:Value></env:Code>"
            "<env:Reason><env:Text xml:lang=\"ru\">База недоступна\n" +
            forgedEntry + "</env:Text></env:Reason><env:Detail><trace>";
        const std::string tail = "</trace></env:Detail></env:Fault></env:Body></env:Envelope>";
        const std::string http = "HTTP/1.1 500 Internal Server Error\r\n"
                                 "Content-Type: application/soap+xml; charset=utf-8\r\n"
                                 "Content-Length: " +
                                 std::to_string(head.size() + detailBytes + tail.size()) +
                                 "\r\nConnection: close\r\n\r\n";
        const std::string chunk(1 << 16, 'd');
        if (!sendAll(connection, http.data(), http.size()) ||
            !sendAll(connection, head.data(), head.size()))
            return;
        for (std::uint64_t sent = 0; sent < detailBytes; sent += chunk.size())
            if (!sendAll(connection, chunk.data(), chunk.size()))
                return;
        sendAll(connection, tail.data(), tail.size());
    }

    // The request ends with its envelope; its content does not matter here.
    static void readRequest(int connection)
    {
        std::string request;
        char buffer[4096];
        while (request.find("Envelope>") == std::string::npos) {
            const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(received));
        }
    }

    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::thread m_thread;
};

// The peak of the process's resident memory is set back to what it holds now.
void resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(clearRefs.open(QIODevice::WriteOnly));
    ASSERT_EQ(clearRefs.write("5"), 1);
}

qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression peak(QStringLiteral(R"(VmHWM:\s+(\d+) kB)"));
    return peak.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

qint64 currentResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression resident(QStringLiteral(R"(VmRSS:\s+(\d+) kB)"));
    return resident.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

QByteArray logSince(const QString &path, qint64 offset)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly) || !log.seek(offset))
        return {};
    return log.readAll();
}

} // namespace

TEST(HostileFaultLogTest, everyCallAddsOneBoundedEntryAndTheDetailIsNeverHeld)
{
    const QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    ASSERT_TRUE(QDir(dataHome.path()).mkpath(QStringLiteral("Tolvo Software")));
    const QString logPath = dataHome.filePath(QStringLiteral("Tolvo Software/TolvoPluginsLog.log"));
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    const PluginMessageHandler handler;
    // The debugger output goes to standard error on this platform; the file is what is read.
    const StderrCapture debuggerOutput;
    HostileFaultService service;
    WebService::CommandFactory factory(
        WebService::ConnectionInfo{service.url(), "user", "password"}, boost::none);

    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        const qint64 logBefore = QFileInfo(logPath).size();
        ASSERT_NO_FATAL_FAILURE(resetPeakResident());
        const qint64 residentBefore = currentResidentKiB();

        const auto result = WebService::getBuildingObjects(factory.proxy());

        EXPECT_LT(peakResidentKiB() - residentBefore, residentGrowthBoundKiB);
        ASSERT_NE(boost::get<ErrorCode>(&result), nullptr);
        const QByteArray added = logSince(logPath, logBefore);
        EXPECT_LT(added.size(), entryBound);
        const QList<QByteArray> lines = added.split('\n');
        const QRegularExpression entryStart(
            QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}:)"));
        int entries = 0;
        for (const QByteArray &line : lines) {
            if (entryStart.match(QString::fromUtf8(line)).hasMatch())
                ++entries;
            else
                EXPECT_TRUE(line.isEmpty() || line.startsWith("    ")) << line.left(80).constData();
            EXPECT_FALSE(line.startsWith("2030-01-01")) << "a forged entry reached the log";
        }
        EXPECT_EQ(entries, 1) << added.left(400).constData();
        EXPECT_TRUE(added.contains(QByteArray("База недоступна\\n") + forgedEntry.c_str()))
            << added.left(400).constData();
        EXPECT_TRUE(added.contains("<trace>ddd")) << added.left(400).constData();
        EXPECT_TRUE(added.contains(" bytes in all)")) << added.right(400).constData();
    }
}

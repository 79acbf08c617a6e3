#include "ErrorText.h"
#include "LogCapture.h"
#include "StandInServiceFixture.h"
#include "VorinWebServiceConnection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace WebService;

namespace {

class ConnectToWebServiceTest : public StandInServiceFixture
{
protected:
    boost::variant<ConnectionInfo, ErrorCode> connectWith(const std::string &endpoint,
                                                          const std::string &password) const
    {
        // Wraps the strings in the Url, Username and Password types that connectToWebService
        // takes; the result comes back directly as a variant.
        return connectToWebService(Url{endpoint}, Username{user()}, Password{password});
    }

    boost::variant<ConnectionInfo, ErrorCode> connect() const
    {
        return connectWith(url(), password());
    }
};

// A port of 127.0.0.1 on which nothing listens any more.
std::string closedPortUrl()
{
    // Binding to port 0 makes the system pick a free loopback port; getsockname reads it back and
    // closing the socket frees it again.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(probe);
    // sin_port is in network byte order, hence ntohs before printing.
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/vorin30/ws/bim.z9ws";
}

struct VersionCase
{
    const char *version;
    boost::optional<int> expectedCode; // none: accepted
};

} // namespace

TEST_F(ConnectToWebServiceTest, acceptsOnlyFourPartVersionsBeginningWithTwoZero)
{
    const VersionCase cases[] = {
        {"2.0.0.0", boost::none},
        {"2.0.17.305", boost::none},
        {"2.1.0.0", 10},
        {"3.0.0.0", 10},
        {"2..0.0", 10},
        {"20.0.0.0", 10},
        {"2.0.0", 100},
        {"2.0.0.0.1", 100},
        {"", 100},
    };
    for (const VersionCase &versionCase : cases) {
        // Each case sets its own version, so the cases do not depend on one another's order.
        service().store().setVersion(versionCase.version);
        const auto result = connect();
        if (!versionCase.expectedCode) {
            const ConnectionInfo *info = boost::get<ConnectionInfo>(&result);
            ASSERT_NE(info, nullptr) << versionCase.version;
            EXPECT_EQ(info->url, url());
            EXPECT_EQ(info->username, user());
            EXPECT_EQ(info->password, password());
            continue;
        }
        const ErrorCode *error = boost::get<ErrorCode>(&result);
        ASSERT_NE(error, nullptr) << versionCase.version;
        EXPECT_EQ(error->code, *versionCase.expectedCode) << versionCase.version;
        EXPECT_EQ(error->source, ErrorCode::Plugin) << versionCase.version;
    }
}

TEST_F(ConnectToWebServiceTest, reportsAVersionCheckWithItsLineAndLogsTheVersion)
{
    service().store().setVersion("2.0.0");
    const LogCapture log;
    connect();
    // One log line per connect names the version found and the one expected.
    EXPECT_EQ(log.linesContaining("Web service version:"),
              QStringList{"Web service version: 2.0.0 , expected version: 2.0.0.0"});
    const QStringList reports = log.linesContaining("Assertion failed:");
    ASSERT_EQ(reports.size(), 1);
    // A zero error leaves out the error line, as the report test's noErrorNumber case also shows.
    EXPECT_EQ(reports[0],
              "Assertion failed:  version.size() == 4\n"
              "    Web Service version incorrect format\n"
              R"(    file:  ..\..\..\Plugins\Common\webservice\VorinWebServiceConnection)"
              "\n    line:  287\n");
}

TEST_F(ConnectToWebServiceTest, aWrongPasswordIsTheHttpStatusWithTheAuthorisationText)
{
    const auto result = connectWith(url(), "wrong");
    const ErrorCode *error = boost::get<ErrorCode>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, 401);
    EXPECT_EQ(error->source, ErrorCode::WebServiceTransport);
    EXPECT_EQ(errorMessage(*error),
              QString("невозможна авторизация с данным именем пользователя и паролем"));
    // The recorder saw the version request as unauthorised.
    EXPECT_FALSE(service().recorder().callsOf("GetVersion").back().authorised);
}

TEST_F(ConnectToWebServiceTest, aClosedPortIsTheTcpErrorOfAnUnreachableService)
{
    const LogCapture log;
    const auto result = connectWith(closedPortUrl(), password());
    const ErrorCode *error = boost::get<ErrorCode>(&result);
    ASSERT_NE(error, nullptr);
    // 28 is the code this refused connection ends with; errorMessage maps it to the unavailable
    // text.
    EXPECT_EQ(error->code, 28);
    EXPECT_EQ(error->source, ErrorCode::WebServiceTransport);
    EXPECT_EQ(errorMessage(*error), QString("веб сервис не доступен"));
    const QStringList reports = log.linesContaining("Assertion failed:");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith("Assertion failed:  err = proxy->GetVersion(&in, out) == 0 \n"
                                      "    Operation: \"Get Web Service version\""));
    // The file path sits between these two parts and is not checked here.
    EXPECT_TRUE(reports[0].endsWith("    line:  282\n    error: 28\n"));
}

TEST_F(ConnectToWebServiceTest, logsThePasswordOnlyAsAnAsterisk)
{
    // Password with non-ASCII characters, so a copy of it in the log would show.
    service().store().setCredentials({user(), "Секрет-42"});
    const LogCapture log;
    connect();
    connectWith(url(), "");
    const QString prefix = QString("Connecting to web service: %1 username: %2 password: ")
                               .arg(QString::fromStdString(url()), QString::fromStdString(user()));
    EXPECT_EQ(log.linesContaining("Connecting to web service:"),
              (QStringList{prefix + "\"*\"", prefix + "\"\""}));
    EXPECT_TRUE(log.linesContaining(QString::fromStdString(password())).isEmpty());
}

/*
 * Checks the text, level and category of the single message that reportCheckFailure hands to Qt's
 * logging. The fixture swaps in a handler that appends every message to a global vector, and puts
 * the former handler back afterwards. A parameterised test then runs once per ReportCase and
 * expects exactly one warning, in the plug-in's logging category, whose text equals the case's
 * expected string. The cases show that a null description, a null file, a zero line or a zero
 * error each drop their line.
 */
#include "CheckReport.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LoggedMessage
{
    QtMsgType type;
    QString category;
    QString text;
};

// Global because qInstallMessageHandler takes a plain function pointer, so recordMessage cannot
// reach the fixture.
std::vector<LoggedMessage> loggedMessages;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    loggedMessages.push_back({type, QString::fromUtf8(context.category), message});
}

// Collects what the reporter hands to Qt's logging while a test runs.
class CheckReportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Emptied before the handler goes in, so nothing from an earlier test is counted.
        loggedMessages.clear();
        // The former handler is kept for TearDown; without restoring it, later tests would keep
        // logging into this vector.
        m_previousHandler = qInstallMessageHandler(recordMessage);
    }
    void TearDown() override { qInstallMessageHandler(m_previousHandler); }

private:
    QtMessageHandler m_previousHandler = nullptr;
};

// Raw string so the backslashes reach the report as they are; the expected texts splice in the
// same bytes.
const char *const serviceFile = R"(..\..\..\Plugins\Common\webservice\VorinWebServiceConnection)";

struct ReportCase
{
    const char *name;
    const char *prefix;
    const char *expression;
    const char *description;
    const char *file;
    // A zero line or error is left out of the report; a negative error such as -1 is still
    // printed.
    std::int32_t line;
    std::int32_t error;
    QString expected;
};

class CheckReportLinesTest
    : public CheckReportTest
    , public testing::WithParamInterface<ReportCase>
{
};

} // namespace

TEST_P(CheckReportLinesTest, logsOneWarningWithTheLinesThatApply)
{
    const ReportCase &report = GetParam();
    // The fixed third argument shows up in no expected text.
    reportCheckFailure(report.prefix, report.expression, "ProxyError", report.description,
                       report.file, report.line, report.error);

    // ASSERT so element 0 is never read from an empty vector.
    ASSERT_EQ(loggedMessages.size(), 1u);
    EXPECT_EQ(loggedMessages[0].type, QtWarningMsg);
    EXPECT_EQ(loggedMessages[0].category, QStringLiteral("PluginVorin"));
    EXPECT_EQ(loggedMessages[0].text, report.expected);
}

// Each name becomes the test's name. Traced: with prefix "" the header is "Assertion failed:", a
// space, the empty prefix, a space and the expression, hence two spaces. With a null expression
// the header becomes "Check failed: Connect". A null prefix with an empty expression leaves just
// "Check failed: ".
INSTANTIATE_TEST_SUITE_P(
    Reports, CheckReportLinesTest,
    testing::Values(
        ReportCase{"soapCallFailed", "", "err = proxy->GetVersion(&in, out) == 0 ",
                   "Operation: \"Get Web Service version\"", serviceFile, 282, 28,
                   QStringLiteral("Assertion failed:  err = proxy->GetVersion(&in, out) == 0 \n"
                                  "    Operation: \"Get Web Service version\"\n"
                                  "    file:  ") +
                       QString::fromUtf8(serviceFile) +
                       QStringLiteral("\n    line:  282\n    error: 28\n")},
        ReportCase{"noErrorNumber", "", "version.size() == 4",
                   "Web Service version incorrect format", serviceFile, 287, 0,
                   QStringLiteral("Assertion failed:  version.size() == 4\n"
                                  "    Web Service version incorrect format\n"
                                  "    file:  ") +
                       QString::fromUtf8(serviceFile) + QStringLiteral("\n    line:  287\n")},
        ReportCase{"serviceDescriptionInRussian", "", "resp.return_->IsError == false",
                   "Документ не найден", nullptr, 804, 0,
                   QStringLiteral("Assertion failed:  resp.return_->IsError == false\n"
                                  "    Документ не найден\n"
                                  "    line:  804\n")},
        ReportCase{"noLineNoErrorNoDescription", "", "vorinProject", nullptr, "Connection.cpp", 0,
                   0,
                   QStringLiteral("Assertion failed:  vorinProject\n"
                                  "    file:  Connection.cpp\n")},
        ReportCase{"negativeError", "", "bimPreparedParams", "", nullptr, 608, -1,
                   QStringLiteral("Assertion failed:  bimPreparedParams\n"
                                  "    \n"
                                  "    line:  608\n"
                                  "    error: -1\n")},
        ReportCase{"prefixAndExpression", "Connect", "ok", nullptr, nullptr, 0, 0,
                   QStringLiteral("Assertion failed: Connect ok\n")},
        ReportCase{"nullExpression", "Connect", nullptr, "lost", nullptr, 0, 5,
                   QStringLiteral("Check failed: Connect\n    lost\n    error: 5\n")},
        ReportCase{"emptyExpressionAndNullPrefix", nullptr, "", nullptr, nullptr, 12, 0,
                   QStringLiteral("Check failed: \n    line:  12\n")}),
    [](const testing::TestParamInfo<ReportCase> &info) { return info.param.name; });

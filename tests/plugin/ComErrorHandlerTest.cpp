/*
 * Tests comErrorHandler as the installed COM error handler. A failed host call throws
 * std::runtime_error carrying the host's description, and logs one critical line with the HRESULT
 * in hex and the text. The fixture installs the handler in SetUp and removes it in TearDown, opens
 * the sample model in a host, and captures the log.
 */
#include "ComErrorHandler.h"
#include "CapturedLog.h"
#include "HostStrings.h"

#include <StandInHost.h>

#include <comdef.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The message of the runtime_error that `call` throws; fails the test when it throws none.
template<class Call>
std::string thrownText(Call &&call)
{
    // Only std::runtime_error is caught, so any other exception escapes and fails the test. If
    // nothing is thrown, the failure is recorded and an empty string is returned.
    try {
        call();
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    ADD_FAILURE() << "no std::runtime_error thrown";
    return {};
}

class ComErrorHandlerTest : public testing::Test
{
protected:
    void SetUp() override { _set_com_error_handler(comErrorHandler); }
    void TearDown() override { _set_com_error_handler(nullptr); }

    Host::StandInHost host{QStringLiteral(VORIN_SAMPLE_MODEL)};
    CapturedLog log;
};

} // namespace

TEST_F(ComErrorHandlerTest, throwsTheHostsDescriptionOfAFailedCall)
{
    // The next GetLocale fails with E_ACCESSDENIED, which the log shows as 0x80070005.
    host.faults().failNext("IApplication::GetLocale", E_ACCESSDENIED,
                           QStringLiteral("Локаль недоступна"));
    const Tolvo::IApplicationPtr application = host.application();

    EXPECT_EQ(thrownText([&] { application->GetLocale(); }), "Локаль недоступна");
    EXPECT_EQ(log.criticals(), QStringList{"COM API error: 0x80070005 what: Локаль недоступна"});
}

TEST_F(ComErrorHandlerTest, logsTheHostsDescriptionOnOneLineAndKeepsItsHead)
{
    // The length is 14 for "Первая строка\n", plus 14 for "вторая строка ", plus 20000, giving
    // 20028, the total named in the cut marker.
    const QString description =
        QStringLiteral("Первая строка\nвторая строка ") + QString(20000, QLatin1Char('z'));
    host.faults().failNext("IApplication::GetLocale", E_ACCESSDENIED, description);
    const Tolvo::IApplicationPtr application = host.application();

    const QString thrown = QString::fromStdString(thrownText([&] { application->GetLocale(); }));
    EXPECT_TRUE(thrown.startsWith(QStringLiteral("Первая строка\nвторая строка zzz")));
    // The thrown text keeps its real newline but is also cut, ending with the marker.
    EXPECT_TRUE(thrown.endsWith(QStringLiteral("z ... (cut, 20028 characters in all)")))
        << qPrintable(thrown.right(60));
    ASSERT_EQ(log.criticals().size(), 1);
    const QString logged = log.criticals().front();
    // In the log the newline appears escaped as \n, so the entry stays on one line and under 4200
    // characters.
    EXPECT_TRUE(logged.startsWith(
        QStringLiteral("COM API error: 0x80070005 what: Первая строка\\nвторая строка zzz")))
        << qPrintable(logged.left(80));
    EXPECT_FALSE(logged.contains(QLatin1Char('\n')));
    EXPECT_LT(logged.size(), 4200);
}

TEST_F(ComErrorHandlerTest, usesTheSystemTextWithoutErrorInfo)
{
    // Without an IErrorInfo, the text is the system message for the HRESULT.
    EXPECT_EQ(thrownText([] { comErrorHandler(E_FAIL, nullptr); }), "Unspecified error");
    EXPECT_EQ(log.criticals(), QStringList{"COM API error: 0x80004005 what: Unspecified error"});
}

TEST_F(ComErrorHandlerTest, aCallOnANullHostPointerThrowsInvalidPointer)
{
    const Tolvo::IApplicationPtr none;
    // A call through a null wrapper pointer reports E_POINTER to the handler, logged as
    // 0x80004003.
    EXPECT_EQ(thrownText([&] { none->GetUI(); }), "Invalid pointer");
    EXPECT_EQ(log.criticals(), QStringList{"COM API error: 0x80004003 what: Invalid pointer"});
}

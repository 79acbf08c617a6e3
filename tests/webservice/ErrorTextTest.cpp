/*
 * Table tests for the functions that turn an ErrorCode into text. They cover source names, texts
 * of plugin codes, the mapping of transport statuses onto plugin codes, the message a user sees,
 * and the one-line form with prefix, source and code. Small helpers build ErrorCode values with a
 * given code, source and optionally one detail. The cases show errorMessage choosing by source.
 * Plugin codes and mapped transport statuses use the fixed code text whatever the details say.
 * Unmapped statuses and source 3 prefer a description detail and fall back to a generic form with
 * the number.
 */
#include "ErrorText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const QString unknownErrorText = QStringLiteral("неизвестная ошибка");
const QString unavailableText = QStringLiteral("веб сервис не доступен");
const QString authorizationText =
    QStringLiteral("невозможна авторизация с данным именем пользователя и паролем");
const QString unsupportedVersionText =
    QStringLiteral("не поддерживаемая версия веб сервиса, обновите плагин");

// Sets only code and source, leaving details empty.
ErrorCode error(std::int32_t code, std::int32_t source)
{
    ErrorCode value;
    value.code = code;
    value.source = source;
    return value;
}

ErrorCode withDetail(std::int32_t code, std::int32_t source, const std::string &key,
                     const QString &text)
{
    ErrorCode value = error(code, source);
    // Adds a single detail under the given key.
    value.details.emplace(key, text);
    return value;
}

ErrorCode withDescription(std::int32_t code, std::int32_t source, const QString &description)
{
    // Stores the text under ErrorCode::descriptionKey, the only key errorMessage reads as a
    // description.
    return withDetail(code, source, ErrorCode::descriptionKey, description);
}

} // namespace

TEST(ErrorTextTest, namesEverySource)
{
    // Only sources 0 to 2 have names; 3, -1 and 99 all read Unknown.
    const std::pair<std::int32_t, const char *> cases[] = {
        {0, "VorinPlugin"}, {1, "WebService"}, {2, "Tolvo"},
        {3, "Unknown"},     {-1, "Unknown"},   {99, "Unknown"},
    };
    for (const auto &[source, name] : cases)
        EXPECT_EQ(errorSourceName(source), QString::fromUtf8(name)) << "source " << source;
}

TEST(ErrorTextTest, givesTheTextOfEachPluginCode)
{
    // Codes 0, 10, 11, 100 and 101 have their own text; 103, 500 and -1 fall to the unknown-error
    // text.
    const std::pair<std::int32_t, QString> cases[] = {
        {0, QStringLiteral("успешное выполнение")},
        {10, unsupportedVersionText},
        {11, authorizationText},
        {100, QStringLiteral("неправильный формат версии веб сервиса")},
        {101, unavailableText},
        {103, unknownErrorText},
        {500, unknownErrorText},
        {-1, unknownErrorText},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(errorCodeText(code), text) << "code " << code;
}

TEST(ErrorTextTest, mapsKnownTransportStatusesOntoPluginErrors)
{
    // Both 28 and 500 map to 101, and 0 maps to 0.
    const std::pair<std::uint32_t, std::int32_t> mapped[] = {
        {0, 0}, {28, 101}, {401, 11}, {500, 101}};
    for (const auto &[status, code] : mapped) {
        const auto error = webServiceErrorCode(status);
        ASSERT_TRUE(error) << "status " << status;
        EXPECT_EQ(error->code, code) << "status " << status;
        EXPECT_EQ(error->source, ErrorCode::Plugin) << "status " << status;
        // A mapped error carries no details.
        EXPECT_TRUE(error->details.empty());
    }
    // Neighbours of mapped statuses, such as 27 and 29, and the top unsigned value map to nothing,
    // so only exact matches count.
    for (const std::uint32_t status : {1u, 12u, 27u, 29u, 403u, 404u, 0xFFFFFFFFu})
        EXPECT_FALSE(webServiceErrorCode(status)) << "status " << status;
}

struct ErrorMessageCase
{
    const char *name;
    ErrorCode error;
    QString expected;
};

class ErrorMessageTest : public testing::TestWithParam<ErrorMessageCase>
{
};

TEST_P(ErrorMessageTest, readsAsTheUserSeesIt)
{
    EXPECT_EQ(errorMessage(GetParam().error), GetParam().expected);
}

// Traced: error(500, 1) is a transport status that maps to 101, so it reads as the unavailable
// text. error(404, 1) is unmapped and reads "WebService error 404" unless a description is
// present. For source 3 a description wins even when it is empty, and any other detail key is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Sources, ErrorMessageTest,
    testing::Values(
        ErrorMessageCase{"pluginVersionFormat", error(100, 0),
                         QStringLiteral("неправильный формат версии веб сервиса")},
        ErrorMessageCase{"pluginPreconditionIgnoresDetails",
                         withDescription(500, 0, QStringLiteral("no catalogue")), unknownErrorText},
        ErrorMessageCase{"transportTcpError", error(28, 1), unavailableText},
        ErrorMessageCase{"transportUnauthorized", error(401, 1), authorizationText},
        ErrorMessageCase{"transportServerError", error(500, 1), unavailableText},
        ErrorMessageCase{"transportMappedIgnoresDetails",
                         withDescription(401, 1, QStringLiteral("denied")), authorizationText},
        ErrorMessageCase{"transportUnmapped", error(404, 1),
                         QStringLiteral("WebService error 404")},
        ErrorMessageCase{"transportUnmappedWithDetails",
                         withDescription(404, 1, QStringLiteral("Not Found")),
                         QStringLiteral("Not Found")},
        ErrorMessageCase{"hostError", error(-2147467259, 2),
                         QStringLiteral("Tolvo error -2147467259")},
        ErrorMessageCase{"answerErrorWithDescription",
                         withDescription(103, 3, QStringLiteral("Документ заблокирован")),
                         QStringLiteral("Документ заблокирован")},
        ErrorMessageCase{"answerErrorWithoutDetails", error(103, 3),
                         QStringLiteral("Unknown error 103")},
        ErrorMessageCase{"answerWithoutDocument", error(500, 3),
                         QStringLiteral("Unknown error 500")},
        ErrorMessageCase{"otherDetailKeyIsNotTheDescription",
                         withDetail(103, 3, "reason", QStringLiteral("ignored")),
                         QStringLiteral("Unknown error 103")},
        ErrorMessageCase{"emptyDescriptionIsStillTheDescription",
                         withDescription(103, 3, QString()), QString()}),
    [](const testing::TestParamInfo<ErrorMessageCase> &info) { return info.param.name; });

struct FormatCase
{
    const char *name;
    const char *prefix;
    ErrorCode error;
    QString expected;
};

class FormatErrorCodeTest : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatErrorCodeTest, fillsPrefixMessageSourceAndCode)
{
    // The line is the prefix, a colon, the errorMessage text, then source name and code in
    // brackets: "Connect" with error(404, 1) gives "Connect: WebService error 404 (WebService,
    // 404)".
    EXPECT_EQ(formatErrorCode(GetParam().prefix, GetParam().error), GetParam().expected);
}

// The placeholder cases show %1 to %4 in the prefix or in a description left as written, and the
// negative code keeps its sign in both places.
INSTANTIATE_TEST_SUITE_P(
    Lines, FormatErrorCodeTest,
    testing::Values(
        FormatCase{"unsupportedVersion", "Connect", error(10, 0),
                   QStringLiteral("Connect: ") + unsupportedVersionText +
                       QStringLiteral(" (VorinPlugin, 10)")},
        FormatCase{"unmappedTransportStatus", "Connect", error(404, 1),
                   QStringLiteral("Connect: WebService error 404 (WebService, 404)")},
        FormatCase{"serviceDescription", "Load", withDescription(103, 3, QStringLiteral("Ошибка")),
                   QStringLiteral("Load: Ошибка (Unknown, 103)")},
        // Placeholders inside an inserted text are the service's own words, not ours to fill.
        FormatCase{"placeholdersInDescriptionStay", "Load",
                   withDescription(103, 3, QStringLiteral("field %1 of %4, see %2%3")),
                   QStringLiteral("Load: field %1 of %4, see %2%3 (Unknown, 103)")},
        FormatCase{"placeholdersInPrefixStay", "Step %2 of %4", error(101, 0),
                   QStringLiteral("Step %2 of %4: ") + unavailableText +
                       QStringLiteral(" (VorinPlugin, 101)")},
        FormatCase{"negativeCode", "Host", error(-2147467259, 2),
                   QStringLiteral("Host: Tolvo error -2147467259 (Tolvo, -2147467259)")}),
    [](const testing::TestParamInfo<FormatCase> &info) { return info.param.name; });

// The limits of what one reply may make the plug-in read: a reply over its length or list limit
// fails with a clear error, while the catalogue of the largest service loads under the limits
// the plug-in ships with.
#include "CommandFactory.h"
#include "ErrorText.h"
#include "EstimateServiceFixture.h"
#include "LargeReplies.h"
#include "PacedReplyResponder.h"
#include "RawHttpResponder.h"
#include "RecommendedTypes.h"
#include "StandardsCatalog.h"
#include "VorinWebServiceCatalog.h"
#include "VorinWebServiceRecords.h"

#include "stdsoap2.h"

#include <gtest/gtest.h>

namespace {

// The texts errorMessage gives for the byte limit and the list limit.
const char tooLongText[] = "ответ веб сервиса превышает допустимый размер";
const char tooManyItemsText[] = "ответ веб сервиса содержит больше элементов, чем допустимо";

// Builds a SOAP 1.2 list reply. Each item is roughly 120 bytes, so 2000 items exceed 3 × 64 KiB
// while 100 stay well under it.
std::string listReply(const char *operation, int standards)
{
    std::string body = "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">"
                       "<env:Body><m:" +
                       std::string(operation) +
                       "Response xmlns:m=\"CM_BIM\" xmlns:b=\"bimPack\"><m:return>";
    for (int number = 0; number < standards; ++number)
        body += "<b:bimStandard><b:Code>S" + std::to_string(number) +
                "</b:Code><b:Name>Устройство стен</b:Name><b:ParamId>" + std::to_string(number) +
                "</b:ParamId></b:bimStandard>";
    return body + "</m:return></m:" + operation + "Response></env:Body></env:Envelope>";
}

using Outcome = boost::optional<ErrorCode>;

template<typename Result>
Outcome failureOf(const boost::variant<Result, ErrorCode> &result)
{
    if (const auto *error = boost::get<ErrorCode>(&result))
        return *error;
    return boost::none;
}

class ReplyLimitsTest : public testing::Test
{
protected:
    // Reply limits are global, so each test restores the defaults when it ends to keep them out of
    // later tests.
    ~ReplyLimitsTest() override { setReplyLimits(ReplyLimits{}); }

    Outcome loadCatalogue()
    {
        // The catalogue load calls the service twice, so a load expected to succeed needs two
        // queued replies.
        return failureOf(WebService::loadStandardsCatalog([this] { return factory.proxy(); }));
    }

    Outcome loadRecords()
    {
        return failureOf(WebService::getEstimateRecords(factory.proxy(), {}, VorinDocumentId{"D1"},
                                                        std::string("P1")));
    }

    TestSupport::RawHttpResponder responder;
    WebService::CommandFactory factory{
        WebService::ConnectionInfo{responder.url(), "user", "secret"}, std::string("P1")};
};

void expectFailureText(const Outcome &failure, const char *text)
{
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->source, ErrorCode::WebServiceTransport);
    EXPECT_EQ(errorMessage(*failure), QString::fromUtf8(text));
}

} // namespace

TEST_F(ReplyLimitsTest, aReplyLongerThanTheLimitFailsWithAClearError)
{
    // Only the byte limit is lowered, to 64 KiB; the list limit keeps its default.
    setReplyLimits(ReplyLimits{64 * 1024, ReplyLimits{}.listItems});
    const std::string reply = listReply("GetDataList", 2000);
    ASSERT_GT(reply.size(), 3 * 64 * 1024u);

    // Sent whole, and only announced by its length.
    responder.enqueueReply(reply);
    expectFailureText(loadCatalogue(), tooLongText);
    // This reply declares its full length but sends only 4096 bytes of body, so the limit has to
    // be judged from the header.
    responder.enqueueRawReply("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                              std::to_string(reply.size()) + "\r\n\r\n" + reply.substr(0, 4096));
    expectFailureText(loadCatalogue(), tooLongText);

    // A reply within the limit still loads.
    const std::string shortReply = listReply("GetDataList", 100);
    ASSERT_LT(shortReply.size(), 64 * 1024u);
    responder.enqueueReply(shortReply);
    responder.enqueueReply(shortReply);
    // Two replies, because a successful load asks twice.
    EXPECT_FALSE(loadCatalogue());
}

namespace {

struct DeclaredLengthCase
{
    const char *name;
    int status;
    std::uint64_t declaredLength;
    std::string body;
    // The runtime compares header names loosely: a "-" in the name it looks for stands for any
    // character, and case does not count.
    const char *lengthHeader = "Content-Length";
};

std::string headDeclaring(const DeclaredLengthCase &reply)
{
    // Writes only the status line and headers. The caller appends a body that may be far shorter
    // than the length declared.
    return "HTTP/1.1 " + std::to_string(reply.status) +
           " Status\r\nContent-Type: application/soap+xml; charset=utf-8\r\n" + reply.lengthHeader +
           ": " + std::to_string(reply.declaredLength) + "\r\n\r\n";
}

} // namespace

TEST_F(ReplyLimitsTest, aReplyDeclaringMoreThanTheLimitFailsBeforeItsBodyIsRead)
{
    constexpr std::uint64_t limit = 64 * 1024;
    setReplyLimits(ReplyLimits{limit, ReplyLimits{}.listItems});
    // The cases cover success, HTTP error and fault statuses, a declaration exactly one byte over
    // the limit, and header names the runtime matches loosely.
    const DeclaredLengthCase cases[] = {
        {"a complete short reply declaring 300 MB", 200, std::uint64_t{300} << 20,
         listReply("GetDataList", 10)},
        {"an HTTP error declaring a terabyte", 404, std::uint64_t{1} << 40,
         "<html>Not found</html>"},
        {"a fault declaring one byte over the limit", 500, limit + 1, "<html>Error</html>"},
        {"a reply declaring 300 MB in a lower-case header", 200, std::uint64_t{300} << 20,
         listReply("GetDataList", 10), "content-length"},
        {"an HTTP error declaring a terabyte in a header the runtime takes for the length", 404,
         std::uint64_t{1} << 40, "<html>Not found</html>", "Content/Length"},
    };
    for (const DeclaredLengthCase &reply : cases) {
        SCOPED_TRACE(reply.name);
        // Sent at once, and then the connection is held open: a client that read the declared
        // body, or waited for it, would still be waiting.
        TestSupport::PacedReplyResponder held({headDeclaring(reply) + reply.body, "", {}, true});
        WebService::CommandFactory heldFactory{
            WebService::ConnectionInfo{held.url(), "user", "secret"}, std::string("P1")};

        const Outcome failure =
            failureOf(WebService::loadStandardsCatalog([&] { return heldFactory.proxy(); }));

        ASSERT_TRUE(failure);
        expectFailureText(failure, tooLongText);
        // The connection was still open when the load failed, so the failure came from the
        // declared length and not from a closed connection.
        EXPECT_TRUE(held.stillAnswering());
        // Refused as a reply, whatever its status, not read as the text of an HTTP error.
        EXPECT_EQ(failure->code, SOAP_EOF);
    }
}

TEST_F(ReplyLimitsTest, aListLongerThanTheLimitFailsWithAClearError)
{
    // Only the list limit is lowered, to 100. 101 items fail and exactly 100 still load, so the
    // limit is inclusive.
    setReplyLimits(ReplyLimits{ReplyLimits{}.bytes, 100});

    responder.enqueueReply(listReply("GetDataList", 101));
    expectFailureText(loadCatalogue(), tooManyItemsText);
    // The same list limit applies to records read through GetDataListById.
    responder.enqueueReply(listReply("GetDataListById", 101));
    expectFailureText(loadRecords(), tooManyItemsText);

    responder.enqueueReply(listReply("GetDataList", 100));
    responder.enqueueReply(listReply("GetDataList", 100));
    EXPECT_FALSE(loadCatalogue());
    responder.enqueueReply(listReply("GetDataListById", 100));
    EXPECT_FALSE(loadRecords());
}

namespace {

// The catalogue of the largest service: 100,000 standards with the texts of a real catalogue
// in 5,000 groups, each standard recommended for two object types.
VorinService::ServiceData largestCatalogue()
{
    // 5000 groups plus 100000 standards give the 105000 items the test expects.
    constexpr int standards = 100000;
    constexpr int groups = 5000;
    VorinService::ServiceData data = EstimateData::serviceData();
    std::vector<std::string> types;
    // Every key of the recommended-types table feeds the rotation below: standard n gets keys n
    // and n+1, modulo the table size.
    for (const auto &entry : WebService::recommendedTypes())
        types.push_back(entry.first);
    // Builds a 36-character id: the number's digits replace the template's tail and the first
    // character becomes the kind, so code('s', 99999) is s0000000-0000-5000-8000-000000099999.
    const auto code = [](char kind, int number) {
        std::string text = "00000000-0000-5000-8000-000000000000";
        const std::string digits = std::to_string(number);
        text.replace(text.size() - digits.size(), digits.size(), digits);
        text[0] = kind;
        return text;
    };
    // Only the catalogue is replaced; projects, credentials and documents stay as in the estimate
    // data.
    data.catalog.clear();
    for (int number = 0; number < groups; ++number)
        data.catalog.push_back(
            {code('g', number),
             "Раздел " + std::to_string(number) + ". Бетонные и железобетонные конструкции",
             "06-" + std::to_string(number),
             "",
             "00000000-0000-0000-0000-000000000000",
             "ГЭСН",
             "",
             {}});
    // Standard n belongs to group n mod 5000, so each group holds 20 standards.
    for (int number = 0; number < standards; ++number)
        data.catalog.push_back(
            {code('s', number),
             "Устройство железобетонных стен и перегородок высотой до 3 м, толщиной 150 мм, "
             "вариант " +
                 std::to_string(number),
             "06-01-" + std::to_string(number),
             "100 м3",
             code('g', number % groups),
             "ГЭСН",
             "NetVolume",
             {types[static_cast<std::size_t>(number) % types.size()],
              types[static_cast<std::size_t>(number + 1) % types.size()]}});
    return data;
}

class LargestCatalogueTest : public EstimateServiceFixture
{
protected:
    // Hands the generated data to the fixture, so the service starts with it instead of the
    // estimate data.
    LargestCatalogueTest()
        : EstimateServiceFixture(largestCatalogue())
    {}
};

} // namespace

TEST_F(LargestCatalogueTest, loadsUnderTheShippedLimits)
{
    // Runs on the test thread against the fixture's service, with the default limits the plug-in
    // ships with.
    auto result = WebService::loadStandardsCatalog([this] { return proxy(); });

    const auto *catalog = boost::get<std::shared_ptr<WebService::StandardsCatalog>>(&result);
    // boost::get is reached only when no catalogue was delivered, because the message is built
    // only on failure.
    ASSERT_NE(catalog, nullptr)
        << formatErrorCode("load", boost::get<ErrorCode>(result)).toStdString();
    EXPECT_EQ((*catalog)->items.size(), 105000u);
    // The last standard still carries both of its types.
    EXPECT_EQ((*catalog)->item("s0000000-0000-5000-8000-000000099999")->recommendedTypes.size(),
              2u);
}

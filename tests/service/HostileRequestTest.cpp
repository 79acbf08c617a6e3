// Requests no well-behaved client sends, over HTTP to the stand-in service: each gets the
// right HTTP status and SOAP fault, and the service answers a normal request afterwards.
#include "ProcessStatus.h"
#include "RawHttpClient.h"
#include "ServiceRunner.h"
#include "Soap12Fault.h"
#include "StandInService.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// SOAP 1.1 envelope namespace, given to soapEnvelope to build requests in that version, which the
// service answers with a VersionMismatch fault.
const char kSoap11[] = "http://schemas.xmlsoap.org/soap/envelope/";
// The 1 MiB body limit given to the server; a body one byte longer must get 413.
const std::uint64_t kMaxRequestBytes = 1 << 20;
// The server's receive timeout. The stall test waits five times as long and expects the fault's
// reason to name 1 s.
const std::chrono::seconds kReceiveTimeout(1);

std::string getDataList(const std::string &paramName)
{
    return soapEnvelope("<ns1:GetDataList><ns1:Data><ns2:ParamName>" + paramName +
                        "</ns2:ParamName></ns1:Data></ns1:GetDataList>");
}

// A request whose list name refers to an entity that expands to 10^levels characters through
// a chain of entities declared in the document type.
std::string nestedEntityRequest(int levels)
{
    // Level 0 is ten characters, and each further level holds ten references to the level below.
    // With levels 3, e2 is ten e1s of ten e0s each, which expands to 1000 characters.
    std::string declarations = "<!ENTITY e0 \"xxxxxxxxxx\">";
    for (int level = 1; level < levels; ++level) {
        std::string tenTimes;
        for (int copy = 0; copy < 10; ++copy)
            tenTimes += "&e" + std::to_string(level - 1) + ";";
        declarations += "<!ENTITY e" + std::to_string(level) + " \"" + tenTimes + "\">";
    }
    // The list name refers to the top entity, so the declarations must be placed inside the same
    // request.
    const std::string withoutDeclaration = getDataList("&e" + std::to_string(levels - 1) + ";");
    // A document type must come after the XML declaration, which ends in ?>, and before the
    // envelope, so the request is split at that point.
    const std::size_t prologEnd = withoutDeclaration.find("?>") + 2;
    return withoutDeclaration.substr(0, prologEnd) + "<!DOCTYPE env:Envelope [" + declarations +
           "]>" + withoutDeclaration.substr(prologEnd);
}

// One request with the status and texts its reply must show; name is streamed with every failed
// assertion.
struct HostileCase
{
    const char *name;
    std::string request;
    int status;
    // Texts the reply must contain: content type, fault code, reason.
    std::vector<std::string> expected;
};

class HostileRequestTest : public ::testing::Test
{
protected:
    // Each test gets its own running service, with the sample data and this fixture's limits.
    HostileRequestTest()
        : m_runner(ServiceRunner::sampleData(), limits())
    {}

    static VorinService::ServerLimits limits()
    {
        VorinService::ServerLimits limits;
        limits.maxRequestBytes = kMaxRequestBytes;
        limits.receiveTimeout = kReceiveTimeout;
        return limits;
    }

    std::string post(const std::string &body) const
    {
        // Builds the request with the runner's own user and password.
        return httpPost(body, m_runner.user(), m_runner.password());
    }

    std::string postWithWrongPassword(const std::string &body) const
    {
        return httpPost(body, m_runner.user(), "wrong");
    }

    // Sends the request whole and reads the answer.
    RawHttpReply exchange(const std::string &request) const
    {
        // A new connection for each exchange, since every reply checked here must close its
        // connection.
        RawHttpClient client(m_runner.port());
        client.send(request);
        return client.readReply();
    }

    void expectVersionAnswered(const char *after) const
    {
        // A plain GetVersion whose known answer shows the service still serves after the previous
        // request.
        const RawHttpReply reply = exchange(post(soapEnvelope("<ns1:GetVersion/>")));
        EXPECT_EQ(reply.status, 200) << "GetVersion after: " << after;
        EXPECT_NE(reply.body.find("<ns1:return>2.0.17.305</ns1:return>"), std::string::npos)
            << "GetVersion after: " << after;
    }

    ServiceRunner m_runner;
};

// Header and fault-code texts expected in SOAP 1.2 fault replies.
const std::string kSoap12Type = "Content-Type: application/soap+xml; charset=utf-8";
const std::string kSender = "<SOAP-ENV:Value>SOAP-ENV:Sender</SOAP-ENV:Value>";
const std::string kVersionMismatch = "<SOAP-ENV:Value>SOAP-ENV:VersionMismatch</SOAP-ENV:Value>";

} // namespace

TEST_F(HostileRequestTest, refusesEachRequestWithItsStatusAndFaultAndKeepsServing)
{
    // One byte over the request limit.
    const std::string tooLarge(kMaxRequestBytes + 1, 'x');
    // The first six cases pair a wrong or missing password with bodies that would fail in other
    // ways, and all of them must get 401. Credentials are therefore judged before the body's size,
    // syntax or operation.
    const HostileCase cases[] = {
        {"wrong password, valid request",
         postWithWrongPassword(soapEnvelope("<ns1:GetVersion/>")),
         401,
         {"WWW-Authenticate: Basic realm=\"CM_BIM\""}},
        {"wrong password, text", postWithWrongPassword("hello world"), 401, {}},
        {"wrong password, unknown operation",
         postWithWrongPassword(soapEnvelope("<ns1:Nope/>")),
         401,
         {}},
        {"wrong password, mismatched tags",
         postWithWrongPassword(soapEnvelope("<ns1:GetVersion></ns1:GetVersionX>")),
         401,
         {}},
        {"wrong password, body over the limit", postWithWrongPassword(tooLarge), 401, {}},
        {"no credentials, SOAP 1.1",
         httpPost(soapEnvelope("<ns1:GetVersion/>", kSoap11), "", ""),
         401,
         {}},
        {"text that is not XML",
         post("hello world"),
         400,
         {kSoap12Type, kSender, "not well-formed XML"}},
        {"envelope in a foreign namespace",
         post(soapEnvelope("<ns1:GetVersion/>", "urn:other")),
         500,
         {kSoap12Type, kVersionMismatch}},
        {"operation without an envelope",
         post("<ns1:GetVersion xmlns:ns1=\"CM_BIM\"/>"),
         500,
         {kSoap12Type, kVersionMismatch}},
        {"SOAP 1.1 envelope",
         httpPost(soapEnvelope("<ns1:GetVersion/>", kSoap11), m_runner.user(), m_runner.password(),
                  "text/xml; charset=utf-8"),
         500,
         {"Content-Type: text/xml; charset=utf-8",
          "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" + std::string(kSoap11) + "\">",
          "<faultcode>SOAP-ENV:VersionMismatch</faultcode>", "<upg:SupportedEnvelope"}},
        {"mismatched end tag",
         post(soapEnvelope("<ns1:GetVersion></ns1:GetVersionX>")),
         400,
         {kSoap12Type, kSender, "not well-formed XML: Opening and ending tag mismatch"}},
        {"mismatched tag inside a member",
         post(soapEnvelope("<ns1:GetDataList><ns1:Data><ns2:ParamName>build</ns2:ParamValue>"
                           "</ns1:Data></ns1:GetDataList>")),
         400,
         {kSender, "tag mismatch"}},
        {"body that ends inside the envelope",
         post(soapEnvelope("<ns1:GetVersion>")
                  .substr(0, soapEnvelope("<ns1:GetVersion>").find("</env"))),
         400,
         {kSender, "the body ends before the XML document is complete"}},
        {"unknown operation",
         post(soapEnvelope("<ns1:Nope/>")),
         400,
         {kSender, "Method 'ns1:Nope' not implemented"}},
        {"body over the limit", post(tooLarge), 413, {}},
        {"chunked body over the limit",
         chunkedHttpPost(getDataList(tooLarge), m_runner.user(), m_runner.password(), 65536),
         413,
         {}},
    };
    // Every reply must close the connection, a SOAP 1.2 reply must read as a fault, and the
    // service must still answer GetVersion afterwards.
    for (const HostileCase &hostile : cases) {
        const RawHttpReply reply = exchange(hostile.request);
        EXPECT_EQ(reply.status, hostile.status) << hostile.name << "\n" << reply.head;
        EXPECT_TRUE(reply.hasHeader("Connection: close")) << hostile.name;
        if (reply.hasHeader(kSoap12Type)) {
            // An empty problem means Soap12Fault::read reported nothing wrong with the fault in
            // the body.
            EXPECT_EQ(Soap12Fault::read(reply.body).problem, "") << hostile.name << "\n"
                                                                 << reply.body;
        }
        for (const std::string &text : hostile.expected) {
            // The expected texts may be in the head or the body, so both are searched together.
            EXPECT_NE((reply.head + reply.body).find(text), std::string::npos)
                << hostile.name << ": no \"" << text << "\" in\n"
                << reply.head << reply.body;
        }
        expectVersionAnswered(hostile.name);
    }
}

TEST_F(HostileRequestTest, aWrongPasswordIsRefusedBeforeTheBodyIsSentAndNeverRecorded)
{
    RawHttpClient client(m_runner.port());
    const std::string request = postWithWrongPassword(soapEnvelope("<ns1:GetVersion/>"));
    // The head alone: the answer must not wait for a body.
    client.send(request.substr(0, request.find("\r\n\r\n") + 4));
    EXPECT_EQ(client.readReply().status, 401);

    // The refused call is recorded exactly once, with the user but no operation and an empty
    // request, because no body was read.
    const auto calls = m_runner.service().recorder().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, "");
    EXPECT_EQ(calls[0].user, m_runner.user());
    EXPECT_FALSE(calls[0].authorised);
    EXPECT_TRUE(calls[0].request.isEmpty());
    expectVersionAnswered("a head alone");
}

TEST_F(HostileRequestTest, aClientThatStopsSendingGetsATimeOutFault)
{
    const std::string request = post(soapEnvelope("<ns1:GetVersion/>"));
    const std::size_t bodyStart = request.find("\r\n\r\n") + 4;
    // Stalled inside the envelope, and before the envelope began.
    for (const std::size_t sent : {request.size() - 20, bodyStart + 10}) {
        RawHttpClient client(m_runner.port());
        client.send(request.substr(0, sent));
        // Waiting five receive timeouts leaves the server's one-second timeout room to fire first.
        const RawHttpReply reply = client.readReply(kReceiveTimeout * 5);
        EXPECT_EQ(reply.status, 400) << sent;
        const Soap12Fault fault = Soap12Fault::read(reply.body);
        EXPECT_EQ(fault.problem, "") << reply.body;
        EXPECT_EQ(fault.code, "Sender") << reply.body;
        EXPECT_NE(fault.reason.find("nothing was received for 1 s"), std::string::npos)
            << reply.body;
    }
    expectVersionAnswered("a client that stopped sending");
}

TEST_F(HostileRequestTest, aBodyThatIsNotXmlGetsASoap12SenderFaultWithItsReason)
{
    const std::pair<std::string, std::string> cases[] = {
        {"hello world", "not well-formed XML"},
        {"<", "not well-formed XML"},
        {"", "Data required"},
    };
    // An empty body gets the reason "Data required", which differs from the reason for malformed
    // text.
    for (const auto &[body, reason] : cases) {
        const RawHttpReply reply = exchange(post(body));
        EXPECT_EQ(reply.status, 400) << body;
        const Soap12Fault fault = Soap12Fault::read(reply.body);
        EXPECT_EQ(fault.problem, "") << reply.body;
        EXPECT_EQ(fault.code, "Sender") << reply.body;
        EXPECT_NE(fault.reason.find(reason), std::string::npos) << reply.body;
    }
}

// Entities declared in a document type could make a small request expand beyond any bound;
// every document type is refused before any of its declarations is read.
TEST_F(HostileRequestTest, refusesEveryDocumentTypeAtOnceWithASenderFault)
{
    std::vector<std::pair<std::string, std::string>> requests;
    // Levels 1 to 12 give expansions from 10 up to 10^12 characters.
    for (int levels = 1; levels <= 12; ++levels)
        requests.emplace_back(std::to_string(levels) + " levels of entities",
                              nestedEntityRequest(levels));
    // A harmless entity and an external document type without an internal subset must be refused
    // as well, so the refusal does not depend on what the document type declares.
    const std::string harmless = getDataList("&list;");
    const std::size_t prologEnd = harmless.find("?>") + 2;
    requests.emplace_back("a harmless entity",
                          harmless.substr(0, prologEnd) +
                              "<!DOCTYPE env:Envelope [<!ENTITY list \"build\">]>" +
                              harmless.substr(prologEnd));
    // The body is the plain build request, so nothing in it refers to the document type.
    requests.emplace_back("an external document type without declarations",
                          harmless.substr(0, prologEnd) +
                              "<!DOCTYPE env:Envelope SYSTEM \"envelope.dtd\">" +
                              getDataList("build").substr(prologEnd));
    // A request refused at once takes milliseconds; an expansion takes seconds at 7 levels and
    // ends never at 12. The bound leaves room for a loaded machine.
    const std::chrono::milliseconds bound = 2s;
    for (const auto &[name, body] : requests) {
        // Each reply is timed: a refusal that reads no declarations stays well under the bound,
        // while a growing expansion would exceed it.
        const auto start = std::chrono::steady_clock::now();
        const RawHttpReply reply = exchange(post(body));
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        EXPECT_LT(took.count(), bound.count()) << name;
        EXPECT_EQ(reply.status, 400) << name;
        const Soap12Fault fault = Soap12Fault::read(reply.body);
        EXPECT_EQ(fault.problem, "") << name << "\n" << reply.body;
        EXPECT_EQ(fault.code, "Sender") << name;
        EXPECT_NE(fault.reason.find("document type declaration"), std::string::npos)
            << name << ": " << fault.reason;
    }
    // No refused document type reaches the call record.
    EXPECT_TRUE(m_runner.service().recorder().calls().empty());
    expectVersionAnswered("document types");
}

TEST_F(HostileRequestTest, aFaultQuotesOnlyTheStartOfAHugeValue)
{
    // Half a megabyte after a short prefix stays under the request limit, so the list name reaches
    // the handler. Its fault quotes only the start of the name, ends the quote with ..., and stays
    // under 2000 bytes.
    const std::string huge = "начало" + std::string(kMaxRequestBytes / 2, 'x');
    const RawHttpReply reply = exchange(post(getDataList(huge)));
    EXPECT_EQ(reply.status, 400);
    EXPECT_NE(reply.body.find("Неизвестный вид списка: \"начало"), std::string::npos);
    EXPECT_NE(reply.body.find("xxx...\""), std::string::npos);
    EXPECT_LT(reply.body.size(), 2000u);

    const RawHttpReply unknown =
        exchange(post(soapEnvelope("<ns1:" + std::string(900, 'N') + "/>")));
    EXPECT_EQ(unknown.status, 400);
    EXPECT_NE(unknown.body.find("Method 'ns1:NNN"), std::string::npos) << unknown.body;
    EXPECT_LT(unknown.body.size(), 1000u);
}

// The XML check keeps the parser's guards on; a text longer than the parser's own limit for a
// single piece of markup is still read whole, as an uploaded model's texts are.
TEST(HostileRequestLimitsTest, aTextBeyondTheXmlParsersLimitsIsReadWhole)
{
    // This runner uses default limits, since the 12 MiB text would exceed the fixture's 1 MiB
    // limit.
    ServiceRunner runner;
    // 12 << 20 is 12 MiB of x after the prefix.
    const std::string longName = "начало" + std::string(12 << 20, 'x');
    RawHttpClient client(runner.port());
    client.send(httpPost(getDataList(longName), runner.user(), runner.password()));
    const RawHttpReply reply = client.readReply();
    EXPECT_EQ(reply.status, 400);
    const Soap12Fault fault = Soap12Fault::read(reply.body);
    EXPECT_EQ(fault.problem, "") << reply.body;
    EXPECT_NE(fault.reason.find("Неизвестный вид списка: \"начало"), std::string::npos)
        << fault.reason;
}

TEST_F(HostileRequestTest, manyWrongPasswordsAreAllRefusedAndTheRecordStaysBounded)
{
    // The recorder is started with 50, so after 200 refusals it holds 50 calls rather than 200.
    m_runner.service().recorder().start(50);
    for (int attempt = 0; attempt < 200; ++attempt)
        ASSERT_EQ(exchange(postWithWrongPassword(soapEnvelope("<ns1:GetVersion/>"))).status, 401);
    EXPECT_EQ(m_runner.service().recorder().calls().size(), 50u);
    expectVersionAnswered("many wrong passwords");
}

TEST_F(HostileRequestTest, oversizedRequestsLeaveNoResidentMemoryBehind)
{
    // Under the address sanitizer, resident size does not show what is in use.
    if (!ProcessStatus::residentBytesTellUse)
        GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine; its leak check "
                        "covers this build";
    // An 8 MiB body, over the limit, sent plainly, with a wrong password, and chunked in 64 KiB
    // pieces.
    const std::string body = getDataList(std::string(8 * kMaxRequestBytes, 'x'));
    const std::string requests[] = {
        post(body), postWithWrongPassword(body),
        chunkedHttpPost(body, m_runner.user(), m_runner.password(), 1 << 16)};
    const auto sendAll = [&] {
        for (const std::string &request : requests)
            exchange(request);
    };
    // One round runs before measuring, so memory the process keeps for reuse is already counted in
    // before.
    sendAll();
    const std::size_t before = ProcessStatus::residentBytes();
    for (int round = 0; round < 10; ++round)
        sendAll();
    // 30 requests of 8 MiB each: kept, they would add 240 MiB.
    EXPECT_LT(ProcessStatus::residentBytes(), before + 16 * kMaxRequestBytes);
    expectVersionAnswered("oversized requests");
}

TEST_F(HostileRequestTest, checksAChunkedBodyWithoutItsFraming)
{
    const std::string valid = soapEnvelope("<ns1:GetVersion/>");
    const std::string mismatched = soapEnvelope("<ns1:GetVersion></ns1:GetVersionX>");
    // Chunks of 7 bytes split the XML at arbitrary points. The valid body must still be served and
    // the mismatched one refused for its tags, so the XML check reads the body joined without its
    // chunk framing.
    const RawHttpReply served =
        exchange(chunkedHttpPost(valid, m_runner.user(), m_runner.password(), 7));
    EXPECT_EQ(served.status, 200) << served.body;
    const RawHttpReply refused =
        exchange(chunkedHttpPost(mismatched, m_runner.user(), m_runner.password(), 7));
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.body.find("tag mismatch"), std::string::npos) << refused.body;
}

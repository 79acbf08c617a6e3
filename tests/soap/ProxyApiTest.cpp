// The proxy object as the web-service client uses it: construction, endpoints,
// independent copies, credentials, releasing reply objects and the fault accessors.
#include "SoapWireFixture.h"

#include <memory>

using SoapWire::soap12Reply;

namespace {

// One SOAP 1.2 GetVersion reply shared by several tests; the tests that make two calls queue it
// once per call before calling.
const std::string versionReply =
    soap12Reply("<ns1:GetVersionResponse xmlns:ns1=\"CM_BIM\"><ns1:return>Версия 2.0"
                "</ns1:return></ns1:GetVersionResponse>");

// Sends an empty GetVersion request through the given proxy and returns only the runtime's result
// code; the decoded reply in the local out is discarded.
int getVersion(CM_USCOREBIMSoapBindingProxy &proxy)
{
    _ns1__GetVersion in;
    _ns1__GetVersionResponse out;
    return proxy.GetVersion(&in, out);
}

// Stands in for the runtime's socket opening, so that a call to the built-in
// default endpoint is observed without any connection being made.
struct RefusedConnection
{
    // Arguments of the most recent open call, kept so a test can check which endpoint, host and
    // port the runtime derived before connecting.
    static std::string endpoint;
    static std::string host;
    static int port;

    // Has the signature of the runtime's fopen hook; it records its arguments, then sets
    // SOAP_TCP_ERROR and returns an invalid socket, so the call fails as a refused connection
    // would and never reaches the network.
    static SOAP_SOCKET open(struct soap *soap, const char *endpointUrl, const char *hostName,
                            int portNumber)
    {
        endpoint = endpointUrl;
        host = hostName;
        port = portNumber;
        soap->error = SOAP_TCP_ERROR;
        return SOAP_INVALID_SOCKET;
    }
};

std::string RefusedConnection::endpoint;
std::string RefusedConnection::host;
// Starts at 0, so a recorded port of 80 can only have come from an open call.
int RefusedConnection::port = 0;

} // namespace

using ProxyApiTest = SoapWireFixture;

TEST_F(ProxyApiTest, constructorsSetModesEndpointAndOwnership)
{
    const CM_USCOREBIMSoapBindingProxy plain;
    EXPECT_TRUE(plain.soap_own);
    EXPECT_EQ(plain.soap_endpoint, nullptr);
    EXPECT_EQ(plain.soap->version, 2);

    // The first mode argument goes to input and the second to output, so here UTF-8 string mode is
    // set on input only.
    const CM_USCOREBIMSoapBindingProxy withModes(SOAP_C_UTFSTRING, SOAP_IO_DEFAULT);
    EXPECT_TRUE(withModes.soap->imode & SOAP_C_UTFSTRING);
    EXPECT_FALSE(withModes.soap->omode & SOAP_C_UTFSTRING);

    // The fixture's proxy is addressed to the test responder and has UTF-8 mode on in both
    // directions.
    EXPECT_STREQ(proxy.soap_endpoint, endpoint.c_str());
    EXPECT_TRUE(proxy.soap->imode & SOAP_C_UTFSTRING);
    EXPECT_TRUE(proxy.soap->omode & SOAP_C_UTFSTRING);

    // Building on an existing context, or copy-constructing, shares that context without owning
    // it; only the original keeps soap_own true.
    const CM_USCOREBIMSoapBindingProxy onContext(proxy.soap);
    EXPECT_FALSE(onContext.soap_own);
    EXPECT_EQ(onContext.soap, proxy.soap);

    const CM_USCOREBIMSoapBindingProxy shared(proxy);
    EXPECT_FALSE(shared.soap_own);
    EXPECT_EQ(shared.soap, proxy.soap);
    EXPECT_EQ(shared.soap_endpoint, proxy.soap_endpoint);
}

TEST_F(ProxyApiTest, utf8ModePassesCyrillicThroughInBothDirections)
{
    answerWith(soap12Reply(
        "<ns1:SetDataListResponse xmlns:ns1=\"CM_BIM\"><ns1:return>Позиция добавлена</ns1:return>"
        "</ns1:SetDataListResponse>"));
    std::string action = "Добавить";
    ns2__bimSetParam data;
    // Action points at the local string, so that string must outlive the call.
    data.Action = &action;
    _ns1__SetDataList in;
    in.Data = &data;
    _ns1__SetDataListResponse out;

    ASSERT_EQ(proxy.SetDataList(&in, out), SOAP_OK);

    EXPECT_EQ(out.return_, "Позиция добавлена");
    // The Cyrillic value appears verbatim in the request body, not as character references,
    // because UTF-8 mode is on for output.
    EXPECT_NE(responder.lastRequest().body.find("<ns2:Action>Добавить</ns2:Action>"),
              std::string::npos);
}

TEST_F(ProxyApiTest, endpointGivenToACallStaysForTheNextCall)
{
    CM_USCOREBIMSoapBindingProxy unaddressed(SOAP_C_UTFSTRING);
    answerWith(versionReply);
    answerWith(versionReply);
    _ns1__GetVersion in;
    _ns1__GetVersionResponse out;

    // The endpoint given to this call is stored in soap_endpoint, so the next call, which names
    // none, reaches the same responder; both replies were queued up front.
    ASSERT_EQ(unaddressed.GetVersion(endpoint.c_str(), nullptr, &in, out), SOAP_OK);
    ASSERT_EQ(getVersion(unaddressed), SOAP_OK);

    EXPECT_STREQ(unaddressed.soap_endpoint, endpoint.c_str());
    EXPECT_EQ(responder.requests().size(), 2u);
}

TEST_F(ProxyApiTest, callWithoutEndpointUsesAndKeepsTheDefault)
{
    CM_USCOREBIMSoapBindingProxy unaddressed(SOAP_C_UTFSTRING);
    // With the hook in place the call resolves the built-in default endpoint and hands its host
    // and port to the hook; 80 is expected because that URL names no port.
    unaddressed.soap->fopen = &RefusedConnection::open;

    EXPECT_EQ(getVersion(unaddressed), SOAP_TCP_ERROR);

    EXPECT_EQ(RefusedConnection::endpoint, "http://localhost/vorin30/ws/bim.z9ws");
    EXPECT_EQ(RefusedConnection::host, "localhost");
    EXPECT_EQ(RefusedConnection::port, 80);
    EXPECT_STREQ(unaddressed.soap_endpoint, "http://localhost/vorin30/ws/bim.z9ws");
}

TEST_F(ProxyApiTest, copyIsIndependentAndCarriesNoCredentials)
{
    proxy.soap->userid = "vorin";
    proxy.soap->passwd = "secret";

    // copy() returns a new proxy that the caller must delete, hence unique_ptr; it has its own
    // context with the same modes but no endpoint and no credentials.
    const std::unique_ptr<CM_USCOREBIMSoapBindingProxy> copy(proxy.copy());

    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->soap_own);
    EXPECT_NE(copy->soap, proxy.soap);
    EXPECT_EQ(copy->soap_endpoint, nullptr);
    EXPECT_EQ(copy->soap->userid, nullptr);
    EXPECT_EQ(copy->soap->passwd, nullptr);
    EXPECT_EQ(copy->soap->imode, proxy.soap->imode);
    EXPECT_EQ(copy->soap->omode, proxy.soap->omode);

    copy->soap_endpoint = endpoint.c_str();
    answerWith(versionReply);
    ASSERT_EQ(getVersion(*copy), SOAP_OK);
    // With no credentials on the copy, the request carries no Authorization header (header() gives
    // an empty string).
    EXPECT_EQ(responder.lastRequest().header("Authorization"), "");

    copy->soap->userid = "vorin";
    copy->soap->passwd = "secret";
    answerWith(versionReply);
    ASSERT_EQ(getVersion(*copy), SOAP_OK);
    EXPECT_EQ(responder.lastRequest().header("Authorization"), "Basic dm9yaW46c2VjcmV0");
}

TEST_F(ProxyApiTest, credentialsAreClearedAfterEveryCall)
{
    proxy.soap->userid = "vorin";
    proxy.soap->passwd = "secret";
    answerWith(versionReply);
    answerWith(versionReply);

    // Credentials set once apply to the next request only; the second request goes out without
    // them, so they must be set again before each call that needs them.
    ASSERT_EQ(getVersion(proxy), SOAP_OK);
    ASSERT_EQ(getVersion(proxy), SOAP_OK);

    const auto requests = responder.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Authorization"), "Basic dm9yaW46c2VjcmV0");
    EXPECT_EQ(requests[1].header("Authorization"), "");
}

TEST_F(ProxyApiTest, destroyReleasesReplyObjectsAndResetRestoresDefaults)
{
    answerWith(soap12Reply(
        "<ns1:GetDataListResponse xmlns:ns1=\"CM_BIM\" xmlns:ns2=\"bimPack\"><ns1:return>"
        "<ns2:bimStandard><ns2:Code>1</ns2:Code></ns2:bimStandard></ns1:return>"
        "</ns1:GetDataListResponse>"));
    _ns1__GetDataList in;
    _ns1__GetDataListResponse out;
    ASSERT_EQ(proxy.GetDataList(&in, out), SOAP_OK);
    // The decoded list item lives in the context, so clist is non-empty until destroy releases it.
    ASSERT_NE(proxy.soap->clist, nullptr);

    proxy.destroy();
    EXPECT_EQ(proxy.soap->clist, nullptr);

    // reset clears the endpoint and both modes to zero, so the proxy needs them set again before
    // further use.
    proxy.reset();
    EXPECT_EQ(proxy.soap_endpoint, nullptr);
    EXPECT_EQ(proxy.soap->imode, 0);
    EXPECT_EQ(proxy.soap->omode, 0);
}

TEST_F(ProxyApiTest, selfAssignmentAndAssignmentOfASharingProxyChangeNothing)
{
    CM_USCOREBIMSoapBindingProxy &self = proxy;
    // Neither self-assignment nor assigning to a proxy that shares the context may release or hand
    // over the context: the original still owns it and both proxies can still call.
    proxy = self;
    CM_USCOREBIMSoapBindingProxy sharing(proxy);
    sharing = proxy;

    EXPECT_TRUE(proxy.soap_own);
    answerWith(versionReply);
    answerWith(versionReply);
    EXPECT_EQ(getVersion(proxy), SOAP_OK);
    EXPECT_EQ(getVersion(sharing), SOAP_OK);
}

TEST_F(ProxyApiTest, transportFailureGivesTheRuntimesCodeAndText)
{
    std::string closedEndpoint;
    {
        // The responder is destroyed at the end of this scope, so its URL names a port where
        // nothing listens; the URL is copied out first because soap_endpoint only keeps the
        // pointer.
        const TestSupport::RawHttpResponder closed;
        closedEndpoint = closed.url();
    }
    proxy.soap_endpoint = closedEndpoint.c_str();

    EXPECT_EQ(getVersion(proxy), SOAP_TCP_ERROR);
    // A transport failure still fills the fault string with the runtime's own text.
    ASSERT_NE(proxy.soap_fault_string(), nullptr);
    EXPECT_STRNE(proxy.soap_fault_string(), "");
}

/*
 * Tests formatOperationFault, which turns the last fault a SOAP proxy received into one quoted
 * line: the operation name, then the fault's reason, then its detail when present. Each fixture
 * test queues a SOAP 1.2 fault with HTTP status 500 at a local responder and points the proxy at
 * it. It then makes a GetVersion call that must fail, so the proxy holds the fault for formatting.
 */
#include "OperationFault.h"

#include "RawHttpResponder.h"
#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <gtest/gtest.h>

namespace {

// Reason and detail are pasted in unescaped, so detail must be a whole Detail element or empty.
std::string soap12Fault(const std::string &reason, const std::string &detail)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://www.w3.org/2003/05/soap-envelope">)"
           "<SOAP-ENV:Body><SOAP-ENV:Fault>"
           "<SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Receiver</SOAP-ENV:Value></SOAP-ENV:Code>"
           R"(<SOAP-ENV:Reason><SOAP-ENV:Text xml:lang="ru">)" +
           reason + "</SOAP-ENV:Text></SOAP-ENV:Reason>" + detail +
           "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// A proxy whose last call reached the local responder and got a fault back.
class OperationFaultTest : public testing::Test
{
protected:
    void callGetVersionAgainstFault(const std::string &faultBody)
    {
        m_responder.enqueueReply(faultBody, 500);
        // The endpoint text is kept in a member because soap_endpoint only points at its
        // characters, which must outlive the call.
        m_endpoint = m_responder.url();
        m_proxy.soap_endpoint = m_endpoint.c_str();
        _ns1__GetVersion request;
        _ns1__GetVersionResponse response;
        // A nonzero return is the runtime's error code for the failed call.
        ASSERT_NE(m_proxy.GetVersion(&request, response), 0);
    }

    TestSupport::RawHttpResponder m_responder;
    std::string m_endpoint;
    // As the client makes its proxies: UTF-8 text passes unconverted.
    CM_USCOREBIMSoapBindingProxy m_proxy{SOAP_C_UTFSTRING};
};

} // namespace

TEST_F(OperationFaultTest, quotesOperationFaultStringAndDetail)
{
    callGetVersionAgainstFault(soap12Fault("База данных заблокирована",
                                           "<SOAP-ENV:Detail>Try again later</SOAP-ENV:Detail>"));

    EXPECT_EQ(formatOperationFault(m_proxy, "Get Web Service version"),
              "Operation: \"Get Web Service version\", \"База данных заблокирована\", "
              "\"Try again later\"");
}

TEST_F(OperationFaultTest, leavesOutAMissingDetail)
{
    callGetVersionAgainstFault(soap12Fault("Document is locked", ""));

    EXPECT_EQ(formatOperationFault(m_proxy, "CreateDocs failed"),
              "Operation: \"CreateDocs failed\", \"Document is locked\"");
}

TEST_F(OperationFaultTest, keepsTheServicesTextsOnTheLineAndCutsThem)
{
    // The reason holds a line break followed by text shaped like a log line, and the detail is
    // 100000 bytes long.
    callGetVersionAgainstFault(
        soap12Fault("locked\n2030-01-01 00:00:00.000:PluginVorin:C: FORGED",
                    "<SOAP-ENV:Detail>" + std::string(100000, 'x') + "</SOAP-ENV:Detail>"));

    const std::string description = formatOperationFault(m_proxy, "CreateDocs failed");
    EXPECT_EQ(description.rfind("Operation: \"CreateDocs failed\", \"locked\\n2030-01-01 "
                                "00:00:00.000:PluginVorin:C: FORGED\", \"xxx",
                                0),
              0u)
        << description.substr(0, 120);
    // The break appears escaped as \n, so no raw newline splits the description.
    EXPECT_EQ(description.find('\n'), std::string::npos);
    // The detail is cut to the 4096 bound, which leaves 200 bytes for the operation name, the
    // other quoted texts and the cut note.
    EXPECT_LT(description.size(), 4096u + 200u);
    EXPECT_NE(description.find("x ... (cut, 100000 bytes in all)\""), std::string::npos);
}

TEST(OperationFaultWithoutCallTest, namesOnlyTheOperationOfAProxyWithoutFault)
{
    // A fresh proxy has made no call, so only the operation name is quoted.
    CM_USCOREBIMSoapBindingProxy proxy;

    EXPECT_EQ(formatOperationFault(proxy, "Unable to set building object."),
              "Operation: \"Unable to set building object.\"");
}

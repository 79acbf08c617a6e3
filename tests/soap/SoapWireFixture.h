#pragma once

#include "RawHttpResponder.h"
#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <gtest/gtest.h>

#include <string>

namespace SoapWire {

// The bytes our client writes around a request element: SOAP 1.2, our namespace
// table, no header. Typed out here so the wire is pinned independently of the
// generated writers.
std::string requestEnvelope(const std::string &bodyContent);

// Replies as a service might write them: the envelope prefix and version are the
// test's choice, the body content is given as literal XML.
std::string soap12Reply(const std::string &bodyContent, const std::string &prefix = "env");
std::string soap11Reply(const std::string &bodyContent, const std::string &prefix = "soap");

} // namespace SoapWire

// A proxy configured as the plug-in configures it (its endpoint, UTF-8 mode), talking
// to a raw responder on 127.0.0.1.
class SoapWireFixture : public ::testing::Test
{
protected:
    void answerWith(const std::string &reply) { responder.enqueueReply(reply); }

    TestSupport::RawHttpResponder responder;
    const std::string endpoint = responder.url();
    CM_USCOREBIMSoapBindingProxy proxy{endpoint.c_str(), SOAP_C_UTFSTRING};
};

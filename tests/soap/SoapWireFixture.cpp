#include "SoapWireFixture.h"

namespace SoapWire {

std::string requestEnvelope(const std::string &bodyContent)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<SOAP-ENV:Envelope"
           " xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\""
           " xmlns:SOAP-ENC=\"http://www.w3.org/2003/05/soap-encoding\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
           " xmlns:ns2=\"bimPack\""
           " xmlns:ns1=\"CM_BIM\">"
           "<SOAP-ENV:Body>" +
           bodyContent + "</SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n";
}

namespace {

std::string reply(const std::string &envelopeNamespace, const std::string &bodyContent,
                  const std::string &prefix)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + prefix + ":Envelope xmlns:" + prefix +
           "=\"" + envelopeNamespace +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n<" +
           prefix + ":Body>" + bodyContent + "</" + prefix + ":Body>\n</" + prefix + ":Envelope>\n";
}

} // namespace

std::string soap12Reply(const std::string &bodyContent, const std::string &prefix)
{
    return reply("http://www.w3.org/2003/05/soap-envelope", bodyContent, prefix);
}

std::string soap11Reply(const std::string &bodyContent, const std::string &prefix)
{
    return reply("http://schemas.xmlsoap.org/soap/envelope/", bodyContent, prefix);
}

} // namespace SoapWire

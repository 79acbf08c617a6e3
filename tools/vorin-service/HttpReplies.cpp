/*
 * Writes complete HTTP/1.1 replies as strings. The helper reply assembles the status line, any
 * extra headers, the content type, the Content-Length, Connection: close, a blank line and the
 * body. status adds a Basic challenge for 401, and the two SOAP builders supply fixed envelopes
 * with their own status and media type.
 */
#include "HttpReplies.h"

namespace VorinService {
namespace HttpReplies {
namespace {

const char kRealm[] = "CM_BIM";

const char *reasonPhrase(int code)
{
    switch (code) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // A code not listed still gets a reply: 418 goes out as "418 Error".
    default:
        return "Error";
    }
}

std::string reply(int code, const char *contentType, const std::string &body,
                  const std::string &extraHeaders = {})
{
    // Content-Length counts the body's bytes, not its characters. Each extra header must already
    // end in CRLF, since it is inserted as it is.
    return "HTTP/1.1 " + std::to_string(code) + " " + reasonPhrase(code) + "\r\n" + extraHeaders +
           "Content-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

std::string status(int code)
{
    // Only a 401 carries the challenge header; every other code gets no extra header.
    const std::string challenge =
        code == 401 ? std::string("WWW-Authenticate: Basic realm=\"") + kRealm + "\"\r\n"
                    : std::string();
    // The body repeats the status line's text: 404 gives "404 Not Found" and a newline.
    return reply(code, "text/plain; charset=utf-8",
                 std::to_string(code) + " " + reasonPhrase(code) + "\n", challenge);
}

std::string soap12SenderFault(const std::string &reason)
{
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\">"
        "<SOAP-ENV:Body><SOAP-ENV:Fault>"
        "<SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Sender</SOAP-ENV:Value></SOAP-ENV:Code>"
        "<SOAP-ENV:Reason><SOAP-ENV:Text xml:lang=\"en\">" +
        reason +
        "</SOAP-ENV:Text></SOAP-ENV:Reason>"
        "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    // Sender faults go out with status 400.
    return reply(400, "application/soap+xml; charset=utf-8", body);
}

std::string soap11VersionMismatch()
{
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<SOAP-ENV:Header>"
        "<upg:Upgrade xmlns:upg=\"http://www.w3.org/2003/05/soap-envelope\">"
        "<upg:SupportedEnvelope qname=\"env12:Envelope\" "
        "xmlns:env12=\"http://www.w3.org/2003/05/soap-envelope\"/>"
        "</upg:Upgrade>"
        "</SOAP-ENV:Header>"
        "<SOAP-ENV:Body><SOAP-ENV:Fault>"
        "<faultcode>SOAP-ENV:VersionMismatch</faultcode>"
        "<faultstring>SOAP 1.1 is not supported: send a SOAP 1.2 envelope</faultstring>"
        "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    // This reply uses status 500 and text/xml, the SOAP 1.1 media type, rather than the SOAP 1.2
    // one.
    return reply(500, "text/xml; charset=utf-8", body);
}

} // namespace HttpReplies
} // namespace VorinService

/*
 * Parses a reply body with libxml2 and checks, step by step, that it is a SOAP 1.2 fault. read
 * walks through Envelope, an optional Header, Body and a single Fault. checkFault then requires a
 * Code/Value holding one of the five SOAP 1.2 codes and a Reason/Text with xml:lang and non-empty
 * text, and after those it allows only Node, Role or Detail. Each check returns at the first
 * problem, so problem names one failure, while code and reason keep whatever the walk reached. The
 * helpers skip non-element nodes between elements and compare namespaces by URI, not by prefix.
 */
#include "Soap12Fault.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <set>

namespace {

const char kEnvelopeNamespace[] = "http://www.w3.org/2003/05/soap-envelope";

// Lets unique_ptr free the parsed document on every return path of read.
struct DocumentDeleter
{
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};

std::string text(const xmlNode *node)
{
    // xmlNodeGetContent joins all the text below the node into a newly allocated string, so it is
    // copied into result before xmlFree; a null result becomes an empty string.
    xmlChar *content = xmlNodeGetContent(node);
    const std::string result = content ? reinterpret_cast<const char *>(content) : "";
    xmlFree(content);
    return result;
}

std::string name(const xmlNode *node)
{
    return reinterpret_cast<const char *>(node->name);
}

bool isEnvelopeElement(const xmlNode *node, const char *localName)
{
    // A node without a namespace never matches, so an unprefixed Envelope in no namespace is
    // refused.
    return node && node->ns && name(node) == localName &&
           std::string(reinterpret_cast<const char *>(node->ns->href)) == kEnvelopeNamespace;
}

const xmlNode *firstElement(const xmlNode *node)
{
    // Non-element nodes such as whitespace text or comments are skipped; the result is null when
    // no element is left.
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

const xmlNode *nextElement(const xmlNode *node)
{
    // node must not be null; every caller passes an element it has already checked.
    return firstElement(node->next);
}

std::string trimmed(const std::string &value)
{
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // For example, " env:Sender\n" has its first non-space character at 1 and its last at 10,
    // which keeps 10 - 1 + 1 = 10 characters: env:Sender.
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// The local name of the Code/Value QName, empty when its prefix is not the envelope's.
std::string codeOf(xmlDoc *document, xmlNode *value)
{
    const std::string qualified = trimmed(text(value));
    const std::size_t colon = qualified.find(':');
    // Without a colon the prefix is empty, and xmlSearchNs with a null prefix finds the default
    // namespace in scope at the Value element.
    const std::string prefix = colon == std::string::npos ? "" : qualified.substr(0, colon);
    const xmlNs *space =
        xmlSearchNs(document, value,
                    prefix.empty() ? nullptr : reinterpret_cast<const xmlChar *>(prefix.c_str()));
    // A prefix that is bound to another namespace, or to none, gives an empty code, which the
    // caller's set of codes rejects.
    if (!space || std::string(reinterpret_cast<const char *>(space->href)) != kEnvelopeNamespace)
        return {};
    // For example, env:Sender with env bound to the SOAP 1.2 URI gives Sender.
    return qualified.substr(colon == std::string::npos ? 0 : colon + 1);
}

std::string checkFault(xmlDoc *document, const xmlNode *fault, Soap12Fault &read)
{
    const xmlNode *code = firstElement(fault->children);
    if (!isEnvelopeElement(code, "Code"))
        return "the fault does not start with env:Code";
    // The cast is there because codeOf passes this node to xmlSearchNs, which takes a non-const
    // node.
    xmlNode *value = const_cast<xmlNode *>(firstElement(code->children));
    if (!isEnvelopeElement(value, "Value"))
        return "env:Code has no env:Value";
    static const std::set<std::string> codes = {"VersionMismatch", "MustUnderstand",
                                                "DataEncodingUnknown", "Sender", "Receiver"};
    read.code = codeOf(document, value);
    // The message shows the raw Value text, so a code with a foreign prefix appears exactly as
    // written.
    if (codes.count(read.code) == 0)
        return "env:Code/env:Value is not an env: fault code: " + text(value);
    const xmlNode *reason = nextElement(code);
    if (!isEnvelopeElement(reason, "Reason"))
        return "env:Code is not followed by env:Reason";
    const xmlNode *reasonText = firstElement(reason->children);
    // The lang attribute is looked up in the XML namespace, so a plain lang attribute does not
    // count.
    if (!isEnvelopeElement(reasonText, "Text") ||
        !xmlHasNsProp(reasonText, reinterpret_cast<const xmlChar *>("lang"), XML_XML_NAMESPACE))
        return "env:Reason has no env:Text with xml:lang";
    // Only the first Text is read; any later Text elements are not examined.
    read.reason = text(reasonText);
    if (trimmed(read.reason).empty())
        return "the reason is empty";
    // Elements after Reason may come in any order and number; only their names and namespace are
    // checked.
    for (const xmlNode *rest = nextElement(reason); rest; rest = nextElement(rest)) {
        if (!isEnvelopeElement(rest, "Node") && !isEnvelopeElement(rest, "Role") &&
            !isEnvelopeElement(rest, "Detail"))
            return "the fault holds an element SOAP 1.2 does not have there: " + name(rest);
    }
    return {};
}

} // namespace

Soap12Fault Soap12Fault::read(const std::string &body)
{
    Soap12Fault read;
    const std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document) {
        read.problem = "not well-formed XML";
        return read;
    }
    const xmlNode *envelope = xmlDocGetRootElement(document.get());
    if (!isEnvelopeElement(envelope, "Envelope")) {
        read.problem = "the root is not a SOAP 1.2 env:Envelope";
        return read;
    }
    const xmlNode *envelopeBody = firstElement(envelope->children);
    // A Header before the Body is allowed and skipped without looking inside it.
    if (isEnvelopeElement(envelopeBody, "Header"))
        envelopeBody = nextElement(envelopeBody);
    if (!isEnvelopeElement(envelopeBody, "Body")) {
        read.problem = "the envelope has no env:Body";
        return read;
    }
    const xmlNode *fault = firstElement(envelopeBody->children);
    // Any element after the Fault, even a second Fault, is refused.
    if (!isEnvelopeElement(fault, "Fault") || nextElement(fault)) {
        read.problem = "env:Body does not hold one env:Fault alone";
        return read;
    }
    read.problem = checkFault(document.get(), fault, read);
    return read;
}

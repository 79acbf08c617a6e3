#include "XmlWellFormednessCheck.h"

#include "TextPrefix.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <mutex>

namespace VorinService {
namespace {

// Enough for the parser's reason and position; names it quotes are cut.
const std::size_t kProblemLength = 160;

// The parser reports through the context; nothing is printed.
void ignoreError(void *, xmlErrorPtr) {}

void initialiseLibraryOnce()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
}

} // namespace

struct XmlWellFormednessCheck::Parser
{
    Parser()
    {
        initialiseLibraryOnce();
        handler.initialized = XML_SAX2_MAGIC;
        handler.serror = ignoreError;
        handler.internalSubset = refuseDocumentType;
    }
    ~Parser() { reset(); }

    void reset()
    {
        if (context)
            xmlFreeParserCtxt(context);
        context = nullptr;
        finished = false;
        declaresDocumentType = false;
        ending.clear();
    }

    void start()
    {
        reset();
        context = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
        // Nothing is ever loaded from outside. The parser's limits and its guard against entity
        // expansion stay on: texts of any length are read piece by piece all the same.
        if (context)
            xmlCtxtUseOptions(context, XML_PARSE_NONET);
    }

    // Called as soon as a document type declaration is read, before any declaration in it: the
    // check ends there, so no entity it declares is ever expanded.
    static void refuseDocumentType(void *parser, const xmlChar *, const xmlChar *, const xmlChar *)
    {
        Parser &self = *static_cast<Parser *>(parser);
        self.declaresDocumentType = true;
        xmlStopParser(self.context);
    }

    bool wellFormed() const { return context && context->wellFormed && !declaresDocumentType; }

    xmlSAXHandler handler{};
    xmlParserCtxtPtr context = nullptr;
    bool finished = false;
    bool declaresDocumentType = false;
    std::string ending;
};

XmlWellFormednessCheck::XmlWellFormednessCheck()
    : m_parser(std::make_unique<Parser>())
{
    m_parser->start();
}

XmlWellFormednessCheck::~XmlWellFormednessCheck() = default;

void XmlWellFormednessCheck::restart()
{
    m_parser->start();
}

void XmlWellFormednessCheck::feed(const char *bytes, std::size_t length)
{
    // After the first fault the rest is of no interest.
    while (length > 0 && m_parser->wellFormed() && !m_parser->finished) {
        const int piece = static_cast<int>(std::min<std::size_t>(length, 1 << 20));
        xmlParseChunk(m_parser->context, bytes, piece, 0);
        bytes += piece;
        length -= static_cast<std::size_t>(piece);
    }
}

bool XmlWellFormednessCheck::finish()
{
    if (m_parser->wellFormed() && !m_parser->finished) {
        // Ending a document whose root element is still open is reported as extra content;
        // say what it is.
        const bool rootClosed = m_parser->context->instate == XML_PARSER_EPILOG ||
                                m_parser->context->instate == XML_PARSER_EOF;
        xmlParseChunk(m_parser->context, nullptr, 0, 1);
        if (!rootClosed)
            m_parser->ending = "the body ends before the XML document is complete";
    }
    m_parser->finished = true;
    return m_parser->wellFormed();
}

bool XmlWellFormednessCheck::failed() const
{
    return !m_parser->wellFormed();
}

bool XmlWellFormednessCheck::declaresDocumentType() const
{
    return m_parser->declaresDocumentType;
}

std::string XmlWellFormednessCheck::problem() const
{
    if (!m_parser->context)
        return "the XML parser could not be started";
    if (!m_parser->ending.empty())
        return m_parser->ending;
    const xmlError *error = xmlCtxtGetLastError(m_parser->context);
    std::string reason = error && error->message ? error->message : "not well-formed";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    reason = textPrefix(reason, kProblemLength);
    if (error)
        reason += " (line " + std::to_string(error->line) + ")";
    return reason;
}

} // namespace VorinService

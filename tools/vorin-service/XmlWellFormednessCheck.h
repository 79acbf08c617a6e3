#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace VorinService {

// Checks, piece by piece as a request body arrives, that it is well-formed XML (balanced and
// matching tags, correct UTF-8, no stray markup) without a document type declaration, which a
// SOAP message must not have and whose entities could expand a small body beyond any bound.
// The SOAP runtime's own reader is lenient here: it accepts a mismatched end tag, for instance.
// Nothing of the document is kept, so the memory used does not depend on the size of the body.
class XmlWellFormednessCheck final
{
public:
    XmlWellFormednessCheck();
    ~XmlWellFormednessCheck();
    XmlWellFormednessCheck(const XmlWellFormednessCheck &) = delete;
    XmlWellFormednessCheck &operator=(const XmlWellFormednessCheck &) = delete;

    // Forgets the previous document and starts a new one.
    void restart();
    void feed(const char *bytes, std::size_t length);
    // Ends the document: true when all that was fed makes one well-formed document.
    bool finish();
    // True when the document is not well-formed or declares a document type.
    bool failed() const;
    // True when the check ended at a document type declaration.
    bool declaresDocumentType() const;
    // The parser's reason, shortened, when the document is not well-formed.
    std::string problem() const;

private:
    struct Parser;
    std::unique_ptr<Parser> m_parser;
};

} // namespace VorinService

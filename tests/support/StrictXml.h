#pragma once

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A document as a strict XML 1.0 reader (libxml2, no recovery, no network access) reads
// it: either the error that makes it not well-formed, or the text of its elements.
class StrictXml final
{
public:
    explicit StrictXml(const std::string &document);

    bool wellFormed() const { return m_error.empty(); }
    // The reader's first error, empty for a well-formed document.
    const std::string &error() const { return m_error; }
    // The text content of every element with this local name, in document order.
    std::vector<std::string> texts(const std::string &localName) const;

private:
    std::string m_error;
    // Every element's local name and text content, in document order.
    std::vector<std::pair<std::string, std::string>> m_elements;
};

} // namespace TestSupport

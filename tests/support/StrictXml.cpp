/*
 * Parses a document with libxml2 into either the reader's error message or a flat list of element
 * name and text pairs, then answers texts() by filtering that list. The constructor reads from
 * memory with network access and error output off, and keeps the last error if its level is error
 * or worse. Otherwise it walks the tree depth first, so the pairs stay in document order.
 */
#include "StrictXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <memory>

namespace TestSupport {

namespace {

struct DocumentDeleter
{
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};

std::string textOf(const xmlNode *node)
{
    // The content joins the text of all descendants, so a parent's text includes its children's. A
    // null result becomes an empty string, and the buffer is freed once it has been copied.
    xmlChar *const content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char *>(content) : "";
    xmlFree(content);
    return text;
}

void collectElements(const xmlNode *node,
                     std::vector<std::pair<std::string, std::string>> &elements)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        elements.emplace_back(reinterpret_cast<const char *>(node->name), textOf(node));
        collectElements(node->children, elements);
    }
}

} // namespace

StrictXml::StrictXml(const std::string &document)
{
    // Cleared first so that an error left on this thread by an earlier parse is not taken for this
    // document's.
    xmlResetLastError();
    const std::unique_ptr<xmlDoc, DocumentDeleter> parsed(
        xmlReadMemory(document.data(), static_cast<int>(document.size()), "document.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    const xmlError *const error = xmlGetLastError();
    if (!parsed || (error && error->level >= XML_ERR_ERROR)) {
        m_error = error && error->message ? error->message : "the document could not be read";
        return;
    }
    collectElements(xmlDocGetRootElement(parsed.get()), m_elements);
}

std::vector<std::string> StrictXml::texts(const std::string &localName) const
{
    std::vector<std::string> found;
    for (const auto &element : m_elements) {
        if (element.first == localName)
            found.push_back(element.second);
    }
    return found;
}

} // namespace TestSupport

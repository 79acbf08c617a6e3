// Readers of the runtime's plain texts (char*) and literal XML, which the generated serializers
// call in place of soap_instring and soap_inliteral (soapC.cpp is compiled with both renamed). In
// this contract only a fault has such members: its code's texts, its string, actor, node, role,
// reason and detail, which the plug-in only logs. The runtime's readers keep a whole text in the
// context however long it is; these keep a head of each text (TextHead) and skip the rest as they
// read it, so a fault of any size costs no more memory than the head.
//
// They read as the runtime does: a text's references decoded and elements nested in it written
// as markup; a literal is the first element met, or the text when there is none. Unlike the
// runtime, a literal is written from what the parser decoded rather than byte for byte: a
// character reference other than to the five markup characters becomes the character itself,
// and a CDATA section its content.
#include "TextHead.h"

#include "soapH.h"

#include <cstdint>

// C linkage, as the runtime declares the functions they stand in for.
extern "C" char **vorin_soap_instring(struct soap *soap, const char *tag, char **text,
                                      const char *type, int typeId, int flag, long minLength,
                                      long maxLength, const char *pattern);
extern "C" char **vorin_soap_inliteral(struct soap *soap, const char *tag, char **text);

namespace {

// What soap_get returns for the markup characters.
constexpr soap_wchar startTagOpen = -2;
constexpr soap_wchar endTagOpen = -3;
constexpr soap_wchar tagClose = -4;
constexpr soap_wchar doubleQuote = -5;
constexpr soap_wchar singleQuote = -6;
// The flag of a character that soap_get decoded from a reference.
constexpr std::uint32_t decodedFlag = 0x80000000u;

void appendUtf8(TextHead &text, std::uint32_t code)
{
    if (code < 0x80) {
        text.append(static_cast<char>(code));
    } else if (code < 0x800) {
        text.append(static_cast<char>(0xC0 | (code >> 6)));
        text.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        text.append(static_cast<char>(0xE0 | (code >> 12)));
        text.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text.append(static_cast<char>(0xF0 | ((code >> 18) & 0x07)));
        text.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        text.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// A decoded markup character goes back into a literal as its reference.
const char *markupReference(std::uint32_t code)
{
    switch (code) {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    default:
        return nullptr;
    }
}

void appendDecoded(TextHead &text, std::uint32_t code, bool literal)
{
    const char *const reference = literal ? markupReference(code) : nullptr;
    if (reference)
        text.append(reference);
    else
        appendUtf8(text, code);
}

// How far a content goes.
struct ContentScope
{
    // Elements open in the text; 1 when the literal's own start tag is already in it.
    int depth = 0;
    // A literal element ends its text: a start tag after it belongs to what follows.
    bool endsAtNextElement = false;
    bool literal = false;
};

// Reads the content of the current element up to its end tag, which stays unread for
// soap_element_end_in (as does the start tag that ends a literal element's text).
void readContent(struct soap *soap, TextHead &text, ContentScope scope)
{
    for (;;) {
        const soap_wchar c = soap_get(soap);
        switch (c) {
        case endTagOpen:
            if (scope.depth == 0) {
                soap_unget(soap, c);
                return;
            }
            --scope.depth;
            text.append("</");
            break;
        case startTagOpen:
            if (scope.endsAtNextElement && scope.depth == 0) {
                soap_unget(soap, c);
                return;
            }
            ++scope.depth;
            text.append('<');
            break;
        case tagClose:
            text.append('>');
            break;
        case doubleQuote:
            text.append('"');
            break;
        case singleQuote:
            text.append('\'');
            break;
        case '/':
            if (scope.depth > 0) {
                // An empty-element tag closes what its "<" opened.
                const soap_wchar next = soap_get(soap);
                if (next == tagClose)
                    --scope.depth;
                soap_unget(soap, next);
            }
            text.append('/');
            break;
        case EOF:
            // soap_element_end_in reports the reply that ended too early.
            soap_unget(soap, c);
            return;
        default:
            if (static_cast<std::uint32_t>(c) & decodedFlag)
                appendDecoded(text, static_cast<std::uint32_t>(c) & ~decodedFlag, scope.literal);
            else
                text.append(static_cast<char>(c));
            break;
        }
    }
}

// The start tag that the parser read ahead of the literal, rebuilt as the runtime rebuilds it.
void appendPeekedStartTag(struct soap *soap, TextHead &text)
{
    text.append('<');
    text.append(soap->tag);
    for (const struct soap_attribute *attribute = soap->attributes; attribute;
         attribute = attribute->next) {
        if (!attribute->visible)
            continue;
        text.append(' ');
        text.append(attribute->name);
        text.append("=\"");
        text.append(attribute->value ? attribute->value : "");
        text.append('"');
    }
    text.append(soap->body ? ">" : "/>");
}

char *keep(struct soap *soap, const TextHead &text)
{
    return soap_strdup(soap, text.text().c_str());
}

} // namespace

char **vorin_soap_instring(struct soap *soap, const char *tag, char **text, const char *,
                           int typeId, int flag, long minLength, long, const char *)
{
    const bool anyElement = tag && *tag == '-';
    if (soap_element_begin_in(soap, tag, 1, nullptr)) {
        if (!anyElement || soap->error != SOAP_NO_TAG)
            return nullptr;
        soap->error = SOAP_OK;
    }
    if (!text && !(text = static_cast<char **>(soap_malloc(soap, sizeof(char *)))))
        return nullptr;
    if (soap->null) {
        *text = nullptr;
    } else if (soap->body) {
        TextHead content;
        readContent(soap, content, ContentScope{0, false, flag <= 0});
        if (minLength > 0 && content.length() < static_cast<std::uint64_t>(minLength)) {
            soap->error = SOAP_LENGTH;
            return nullptr;
        }
        if (!(*text = keep(soap, content)) ||
            !soap_id_enter(soap, soap->id, *text, typeId, sizeof(char *), nullptr, nullptr, nullptr,
                           nullptr))
            return nullptr;
        if (!**text && anyElement) {
            soap->error = SOAP_NO_TAG;
            return nullptr;
        }
    } else if (anyElement) {
        soap->error = SOAP_NO_TAG;
        return nullptr;
    } else if (*soap->href != '#') {
        if (minLength > 0) {
            soap->error = SOAP_LENGTH;
            return nullptr;
        }
        if (!(*text = soap_strdup(soap, "")))
            return nullptr;
    }
    if (*soap->href == '#')
        text =
            static_cast<char **>(soap_id_lookup(soap, soap->href, reinterpret_cast<void **>(text),
                                                typeId, sizeof(char **), 0, nullptr));
    if (soap->body && soap_element_end_in(soap, tag))
        return nullptr;
    return text;
}

char **vorin_soap_inliteral(struct soap *soap, const char *tag, char **text)
{
    if (!text && !(text = static_cast<char **>(soap_malloc(soap, sizeof(char *)))))
        return nullptr;
    TextHead literal;
    if (soap->peeked && *soap->tag) {
        // The element the parser stopped at: the literal is that element whole.
        appendPeekedStartTag(soap, literal);
        readContent(soap, literal, ContentScope{soap->body ? 1 : 0, true, true});
        soap->peeked = 0;
    } else {
        readContent(soap, literal, ContentScope{0, false, true});
        if (literal.length() == 0) {
            soap->error = SOAP_NO_TAG;
            return nullptr;
        }
    }
    if (!(*text = keep(soap, literal)))
        return nullptr;
    if (soap_element_end_in(soap, tag))
        return nullptr;
    return text;
}

#include "XmlText.h"

#include "soapH.h"

#include <cstddef>

namespace XmlText {

namespace {

const char replacementCharacter[] = "\xEF\xBF\xBD"; // U+FFFD

// Of the byte sequence at `bytes` (`available` bytes long): its length when it is one
// well-formed UTF-8 character that XML 1.0 allows, else the length of the ill-formed
// or forbidden part that one replacement character stands for (at least one byte).
struct Sequence
{
    std::size_t length;
    bool allowed;
};

Sequence multiByteSequence(const unsigned char *bytes, std::size_t available)
{
    const unsigned char lead = bytes[0];
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The range of the byte after the lead; the ranges exclude overlong forms, the
    // surrogates (U+D800 to U+DFFF) and code points above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // An incomplete sequence is replaced as a whole; the byte that breaks it is
        // looked at again as the start of the next one.
        if (i >= available || bytes[i] < low || bytes[i] > high)
            return {i, false};
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {length, codePoint != 0xFFFE && codePoint != 0xFFFF};
}

// What a single byte below 0x80 is written as, or null when it goes out as itself.
const char *asciiReplacement(unsigned char byte)
{
    switch (byte) {
    case '\t':
    case '\n':
        return nullptr;
    case '\r':
        // A reader turns a raw carriage return into a line feed; the reference keeps it.
        return "&#xD;";
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case 0x7F:
        return "&#x7F;";
    default:
        return byte < 0x20 ? replacementCharacter : nullptr;
    }
}

} // namespace

int write(struct soap *soap, const std::string &text)
{
    const auto *const bytes = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t size = text.size();
    // The bytes from `unsent` to `at` are still to go out, unchanged and in one piece.
    std::size_t unsent = 0;
    std::size_t at = 0;
    const auto flush = [&] { return soap_send_raw(soap, text.data() + unsent, at - unsent); };
    while (at < size) {
        const char *replacement = nullptr;
        std::size_t length = 1;
        if (bytes[at] < 0x80) {
            replacement = asciiReplacement(bytes[at]);
        } else {
            const Sequence sequence = multiByteSequence(bytes + at, size - at);
            length = sequence.length;
            if (!sequence.allowed)
                replacement = replacementCharacter;
        }
        if (replacement) {
            if (flush() || soap_send(soap, replacement))
                return soap->error;
            unsent = at + length;
        }
        at += length;
    }
    if (flush())
        return soap->error;
    return SOAP_OK;
}

} // namespace XmlText

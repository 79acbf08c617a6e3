/*
 * Converts between UTF-8, UTF-16 and UTF-32 one code point at a time. Each public function loops a
 * decoder, which advances a position through the input, and an encoder, which appends to the
 * output. The decoders turn truncated, overlong, surrogate and out-of-range input into U+FFFD. The
 * UTF-16 encoder replaces values it cannot represent, so every output is well-formed in its
 * encoding.
 */
#include "utfconversion.h"

namespace UtfConversion {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    // Continuation bytes have the bit form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// Decodes one UTF-8 sequence at `position` and advances past it.
char32_t decodeUtf8(const unsigned char *text, std::size_t length, std::size_t &position)
{
    // The lead byte's high bits give the sequence length, and its remaining bits start the code
    // point.
    const unsigned char lead = text[position++];
    if (lead < 0x80)
        return lead;
    int continuationCount = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuationCount = 1;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuationCount = 2;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuationCount = 3;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A stray continuation byte, or a lead byte of 0xF8 or above, becomes U+FFFD after
        // consuming only that byte.
        return replacementCharacter;
    }
    for (int i = 0; i < continuationCount; ++i) {
        // A missing or wrong continuation byte ends the sequence without being consumed, so the
        // next call decodes it afresh.
        if (position >= length || !isContinuation(text[position]))
            return replacementCharacter;
        codePoint = (codePoint << 6) | (text[position++] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // minimum rejects overlong forms: bytes C0 80 decode to 0, below the two-byte minimum of 0x80,
    // so they give U+FFFD.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return replacementCharacter;
    return codePoint;
}

// Decodes one UTF-16 unit or surrogate pair at `position` and advances past it.
char32_t decodeUtf16(const char16_t *text, std::size_t length, std::size_t &position)
{
    const char16_t unit = text[position++];
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    // A low surrogate with no high surrogate before it, or a high surrogate as the final unit,
    // consumes one unit and yields U+FFFD.
    if (unit > 0xDBFF || position >= length)
        return replacementCharacter;
    const char16_t low = text[position];
    // A high surrogate without a following low one leaves that following unit for the next call.
    if (low < 0xDC00 || low > 0xDFFF)
        return replacementCharacter;
    ++position;
    // For D83D DE00: (0x3D << 10) + 0x200 + 0x10000 = 0x1F600.
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
}

void appendUtf16(std::u16string &out, char32_t codePoint)
{
    // Only utf32ToUtf16 can pass such values, since both decoders already replace them; negative
    // wchar_t values also land here as large numbers.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = replacementCharacter;
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    // 0x1F600 minus 0x10000 is 0xF600, which gives the high unit 0xD83D and the low unit 0xDE00.
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

void appendUtf8(std::string &out, char32_t codePoint)
{
    // Inputs come from decodeUtf16 and are already valid, so no range check is made.
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

std::u16string utf8ToUtf16(const char *text, std::size_t length)
{
    std::u16string out;
    // One unit per input byte always suffices, since no UTF-8 sequence yields more UTF-16 units
    // than it has bytes.
    out.reserve(length);
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    for (std::size_t position = 0; position < length;)
        appendUtf16(out, decodeUtf8(bytes, length, position));
    return out;
}

std::u16string utf32ToUtf16(const wchar_t *text, std::size_t length)
{
    std::u16string out;
    // A code point above 0xFFFF needs two units, so the string may grow beyond this reservation.
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        appendUtf16(out, static_cast<char32_t>(text[i]));
    return out;
}

std::string utf16ToUtf8(const char16_t *text, std::size_t length)
{
    std::string out;
    // A UTF-16 unit can need up to three UTF-8 bytes, so the string may grow beyond this
    // reservation.
    out.reserve(length);
    for (std::size_t position = 0; position < length;)
        appendUtf8(out, decodeUtf16(text, length, position));
    return out;
}

std::wstring utf16ToUtf32(const char16_t *text, std::size_t length)
{
    std::wstring out;
    out.reserve(length);
    for (std::size_t position = 0; position < length;)
        out.push_back(static_cast<wchar_t>(decodeUtf16(text, length, position)));
    return out;
}

} // namespace UtfConversion

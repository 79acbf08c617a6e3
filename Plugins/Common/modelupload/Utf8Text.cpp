/*
 * Converts UTF-16 code units to UTF-8 by hand. Each surrogate pair becomes one four-byte sequence,
 * and each unpaired surrogate becomes '?', so the output never holds an encoded surrogate.
 */
#include "Utf8Text.h"

std::string toUtf8String(const char16_t *text, std::size_t length)
{
    std::string utf8;
    // The reserve exactly fits all-ASCII text; other text grows the string.
    utf8.reserve(length);
    const char16_t *const end = text + length;
    for (const char16_t *character = text; character != end; ++character) {
        const char32_t unit = *character;
        if (unit < 0x80) {
            utf8 += static_cast<char>(unit);
        } else if (unit < 0x800) {
            utf8 += static_cast<char>(0xc0 | unit >> 6);
            utf8 += static_cast<char>(0x80 | (unit & 0x3f));
        } else if (unit < 0xd800 || unit > 0xdfff) {
            utf8 += static_cast<char>(0xe0 | unit >> 12);
            utf8 += static_cast<char>(0x80 | (unit >> 6 & 0x3f));
            utf8 += static_cast<char>(0x80 | (unit & 0x3f));
        } else if (unit < 0xdc00 && character + 1 != end && character[1] >= 0xdc00 &&
                   character[1] <= 0xdfff) {
            // A high and a low surrogate combine into one code point: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t point = 0x10000 + ((unit - 0xd800) << 10) + (character[1] - 0xdc00);
            ++character;
            utf8 += static_cast<char>(0xf0 | point >> 18);
            utf8 += static_cast<char>(0x80 | (point >> 12 & 0x3f));
            utf8 += static_cast<char>(0x80 | (point >> 6 & 0x3f));
            utf8 += static_cast<char>(0x80 | (point & 0x3f));
        } else {
            // A lone low surrogate, or a high one at the end or before a unit that is not a low
            // surrogate, becomes one '?'. The next unit is then converted on its own.
            utf8 += '?';
        }
    }
    return utf8;
}

std::string toUtf8String(const QString &text)
{
    return toUtf8String(reinterpret_cast<const char16_t *>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

#pragma once

#include <cstddef>
#include <string>

// Conversions between the encodings the COM layer meets: UTF-8 (narrow text), UTF-16 (host
// strings) and UTF-32 (wchar_t here). Malformed input becomes U+FFFD; zeros are kept.
namespace UtfConversion {

std::u16string utf8ToUtf16(const char *text, std::size_t length);
std::u16string utf32ToUtf16(const wchar_t *text, std::size_t length);
std::string utf16ToUtf8(const char16_t *text, std::size_t length);
std::wstring utf16ToUtf32(const char16_t *text, std::size_t length);

} // namespace UtfConversion

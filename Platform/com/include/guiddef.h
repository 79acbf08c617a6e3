/*
 * Gives interface and class ids a fixed 16-byte layout, equality by raw bytes, and a parser of
 * their canonical text. COM_DECLARE_UUID specializes comUuidOf for a type with an id parsed from a
 * literal, and __uuidof only calls that specialization. The specialization must be visible before
 * the first __uuidof of that type.
 */
#pragma once

#include "wtypes.h"

#include <cstring>
#include <stdexcept>

struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

// Compared and ordered as 16 raw bytes, so the layout has no padding.
static_assert(sizeof(GUID) == 16, "GUID must be 16 bytes without padding");

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID &;
using REFIID = const IID &;
using REFCLSID = const CLSID &;

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr IID IID_NULL = GUID_NULL;

inline bool IsEqualGUID(REFGUID left, REFGUID right)
{
    return std::memcmp(&left, &right, sizeof(GUID)) == 0;
}

inline bool IsEqualIID(REFIID left, REFIID right)
{
    return IsEqualGUID(left, right);
}

inline bool IsEqualCLSID(REFCLSID left, REFCLSID right)
{
    return IsEqualGUID(left, right);
}

inline bool operator==(REFGUID left, REFGUID right)
{
    return IsEqualGUID(left, right);
}

inline bool operator!=(REFGUID left, REFGUID right)
{
    return !IsEqualGUID(left, right);
}

namespace ComGuidText {

constexpr int hexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    // In a constant evaluation this throw makes compilation fail; called at run time it throws
    // std::invalid_argument.
    throw std::invalid_argument("not a hexadecimal digit in an interface id");
}

constexpr std::uint32_t hexValue(const char *text, int first, int digitCount)
{
    std::uint32_t value = 0;
    for (int i = 0; i < digitCount; ++i)
        value = value * 16 + static_cast<std::uint32_t>(hexDigitValue(text[first + i]));
    return value;
}

constexpr const char *checkedLayout(const char *text)
{
    for (int i = 0; i < 36; ++i) {
        const bool dashExpected = i == 8 || i == 13 || i == 18 || i == 23;
        // A terminator inside the first 36 characters throws here, so reading stops at the end of
        // a short text.
        if ((text[i] == '-') != dashExpected || text[i] == '\0')
            throw std::invalid_argument("interface id not in the form xxxxxxxx-xxxx-...");
    }
    if (text[36] != '\0')
        throw std::invalid_argument("interface id longer than 36 characters");
    return text;
}

// Parses "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (no braces); at compile time when the text is
// a literal, so a malformed id does not compile.
constexpr GUID parse(const char *text)
{
    const char *t = checkedLayout(text);
    // The first three groups are read as numbers into native fields, at offsets 0, 9 and 14, just
    // after each dash.
    GUID id{hexValue(t, 0, 8),
            static_cast<std::uint16_t>(hexValue(t, 9, 4)),
            static_cast<std::uint16_t>(hexValue(t, 14, 4)),
            {}};
    // Byte offsets skip the dash at 23: bytes 0 and 1 come from the fourth group and bytes 2 to 7
    // from the last.
    const int byteOffsets[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i)
        id.Data4[i] = static_cast<std::uint8_t>(hexValue(t, byteOffsets[i], 2));
    return id;
}

} // namespace ComGuidText

// The interface id of an interface type, given by COM_DECLARE_UUID.
template<class T>
const GUID &comUuidOf();

// Gives `Type` its interface id; use at global scope after the type's declaration.
#define COM_DECLARE_UUID(Type, text)                                                               \
    template<>                                                                                     \
    inline const GUID &comUuidOf<Type>()                                                           \
    {                                                                                              \
        static constexpr GUID id = ComGuidText::parse(text);                                       \
        return id;                                                                                 \
    }

// Only declared types have a comUuidOf definition, so __uuidof of any other type fails to link.
#define __uuidof(Type) ::comUuidOf<Type>()

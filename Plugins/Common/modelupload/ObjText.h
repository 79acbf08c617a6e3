#pragma once

#include <QString>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

// Appending the pieces of OBJ and material-library text to one UTF-8 string.
namespace ObjText {

// Real numbers get 15 significant digits in the shorter of plain and exponent form, without
// trailing zeros, in the C locale: "0.100000001490116", "1.5", "-0.25", "1e-05".
inline void appendReal(std::string &text, double value)
{
    char digits[32];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    text.append(digits, end.ptr);
}

template<typename Integer>
void appendInteger(std::string &text, Integer value)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end.ptr);
}

// Host text made safe for a comment or a name in OBJ text: every character that ends a line (a
// line feed, carriage return, vertical tab, form feed, next-line, line or paragraph separator;
// a carriage return with its line feed counts once) becomes a blank, so the text can never start
// a statement of its own. Every other character stays as it is, in UTF-8.
std::string singleLine(const QString &hostText);

} // namespace ObjText

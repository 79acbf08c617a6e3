#pragma once

#include <string>

// The text of an optional member of a service answer; a nil or absent member reads as empty.
inline const std::string &replyText(const std::string *text)
{
    static const std::string empty;
    return text != nullptr ? *text : empty;
}

/*
 * Shortens quoted texts without splitting a UTF-8 character.
 */
#include "TextPrefix.h"

namespace VorinService {
namespace {

bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string textPrefix(const std::string &text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t length = maxBytes;
    // text[length] exists because size exceeds maxBytes; e.g. "abé" is 4 bytes, and with max 3
    // byte 3 continues é, so the result is "ab...".
    while (length > 0 && continuesCharacter(text[length]))
        --length;
    return text.substr(0, length) + "...";
}

} // namespace VorinService

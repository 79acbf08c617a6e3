#include "TextHead.h"

namespace {

// Room for the note, whatever the length it gives.
constexpr std::size_t noteRoom = 64;
static_assert(TextHead::limit > noteRoom);

bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The longest start of `text` within `size` bytes that does not end inside a character.
std::size_t characterBoundary(const std::string &text, std::size_t size)
{
    if (size >= text.size())
        return text.size();
    while (size > 0 && continuesCharacter(text[size]))
        --size;
    return size;
}

} // namespace

void TextHead::append(char byte)
{
    ++m_length;
    if (m_head.size() <= limit)
        m_head += byte;
}

void TextHead::append(std::string_view bytes)
{
    m_length += bytes.size();
    if (m_head.size() <= limit)
        m_head.append(bytes.substr(0, limit + 1 - m_head.size()));
}

std::string TextHead::text() const
{
    if (m_length <= limit)
        return m_head;
    return m_head.substr(0, characterBoundary(m_head, limit - noteRoom)) + " ... (cut, " +
           std::to_string(m_length) + " bytes in all)";
}

std::string textHead(std::string_view text)
{
    TextHead head;
    head.append(text);
    return head.text();
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The head of a text that the service may make far longer than anyone reads in a log line or a
// message box. A text of up to `limit` bytes is kept as it is; of a longer one, what fits before
// a note of its full length, cut at a UTF-8 character boundary, so that the result is never
// longer than `limit` and cutting it again changes nothing.
class TextHead final
{
public:
    static constexpr std::size_t limit = 4096;

    void append(char byte);
    void append(std::string_view bytes);

    // Every byte appended, kept or not.
    std::uint64_t length() const { return m_length; }
    // The text, or its head with the note when it was longer than the limit.
    std::string text() const;

private:
    std::string m_head;
    std::uint64_t m_length = 0;
};

// `text` within the limit, as TextHead keeps it.
std::string textHead(std::string_view text);

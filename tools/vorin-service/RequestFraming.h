#pragma once

#include <cstddef>
#include <cstdint>

namespace VorinService {

// Follows the bytes of one HTTP request as they arrive and tells where the request ends, so
// that the bytes after it are kept for the next request of the connection: the head ends with
// its first empty line (empty lines before the request line are skipped), a body after its
// announced length, or after its last chunk and trailer. A body with neither ends only with the
// connection.
class RequestFraming final
{
public:
    // The length of the whole head at the start of the bytes; 0 while it is incomplete.
    static std::size_t headLength(const char *bytes, std::size_t length);

    void expectHead();
    void expectBody(std::uint64_t length);
    void expectChunkedBody();
    void expectBodyUntilClosed();

    // At most this many of the next bytes can belong to the request.
    std::size_t readLimit(std::size_t wanted) const;
    // How many of the bytes, which follow those taken before, belong to the request.
    std::size_t take(const char *bytes, std::size_t length);
    // True once the request's last byte was taken.
    bool complete() const { return m_part == Part::Complete; }
    // False for a body that ends only with the connection, and for broken chunk framing: no
    // other request can follow on the connection.
    bool delimited() const { return m_delimited; }

private:
    enum class Part {
        Head,
        Body,
        ChunkSize,
        ChunkExtension,
        ChunkData,
        ChunkDataEnd,
        Trailer,
        UntilClosed,
        Complete
    };

    std::size_t takeHeadOrTrailer(const char *bytes, std::size_t length);
    std::size_t takeChunked(const char *bytes, std::size_t length);
    // Reads one character of the chunk framing; false when it breaks the framing.
    bool takeChunkFramingCharacter(char character);
    void endChunkSizeLine();

    Part m_part = Part::Head;
    bool m_delimited = true;
    // Body or chunk bytes still to come.
    std::uint64_t m_left = 0;
    // Head and trailer: the current line holds more than a carriage return.
    bool m_lineHasText = false;
    // Head: a line with text was read, so the next empty line ends the head.
    bool m_headHasLine = false;
    bool m_sizeHasDigit = false;
    bool m_sizeBroken = false;
};

} // namespace VorinService

/*
 * Tracks one HTTP request through a state machine over the bytes as they arrive. The caller sets
 * the body's framing with one of the expect calls once it knows it. take then dispatches on the
 * current part: head and trailer lines until an empty line, a counted body, or chunked framing
 * read character by character. take answers how many bytes belong to the request and stops at its
 * end, so the bytes after it are left for the next request. Broken chunk framing ends the request
 * at the offending byte and clears m_delimited.
 */
#include "RequestFraming.h"

#include <algorithm>

namespace VorinService {
namespace {

// Chunk sizes beyond this are refused rather than risk overflowing the count.
const std::uint64_t kLargestChunk = std::uint64_t(1) << 56;

// Maps a hex digit in either case to 0..15; any other character gives -1, which the chunk-size
// reader takes as the end of the digits.
int hexDigit(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return -1;
}

} // namespace

std::size_t RequestFraming::headLength(const char *bytes, std::size_t length)
{
    // A fresh instance starts in Head, so the caller's live state is untouched; for example, "GET
    // / HTTP/1.1\r\nHost: x\r\n\r\nBODY" gives 16 + 9 + 2 = 27.
    RequestFraming framing;
    const std::size_t taken = framing.take(bytes, length);
    return framing.complete() ? taken : 0;
}

// Resetting the whole object also sets m_delimited back to true and clears the line and size flags
// left by the previous request.
void RequestFraming::expectHead()
{
    *this = RequestFraming();
}

void RequestFraming::expectBody(std::uint64_t length)
{
    m_left = length;
    // A zero-length body is complete at once, so readLimit and take then answer 0.
    m_part = length == 0 ? Part::Complete : Part::Body;
}

void RequestFraming::expectChunkedBody()
{
    // m_left collects the size digits, so it must start at zero.
    m_left = 0;
    m_sizeHasDigit = false;
    m_sizeBroken = false;
    m_part = Part::ChunkSize;
}

void RequestFraming::expectBodyUntilClosed()
{
    m_part = Part::UntilClosed;
    m_delimited = false;
}

std::size_t RequestFraming::readLimit(std::size_t wanted) const
{
    if (m_part == Part::Complete)
        return 0;
    // The count caps the read: with 10 bytes left and 4096 wanted, only 10 are read, so no byte of
    // the next request is pulled in.
    if (m_part == Part::Body)
        return static_cast<std::size_t>(std::min<std::uint64_t>(wanted, m_left));
    // Head, trailer and chunked parts are not capped here, because take itself stops at their end
    // and returns the rest unconsumed.
    return wanted;
}

std::size_t RequestFraming::take(const char *bytes, std::size_t length)
{
    switch (m_part) {
    case Part::Head:
    case Part::Trailer:
        return takeHeadOrTrailer(bytes, length);
    case Part::Body: {
        const std::size_t taken = readLimit(length);
        m_left -= taken;
        if (m_left == 0)
            m_part = Part::Complete;
        return taken;
    }
    case Part::ChunkSize:
    case Part::ChunkExtension:
    case Part::ChunkData:
    case Part::ChunkDataEnd:
        return takeChunked(bytes, length);
    case Part::UntilClosed:
        // Every byte belongs to the request, and this part never becomes Complete.
        return length;
    case Part::Complete:
        break;
    }
    return 0;
}

// Lines end with a line feed; a carriage return before it does not count as text.
std::size_t RequestFraming::takeHeadOrTrailer(const char *bytes, std::size_t length)
{
    for (std::size_t at = 0; at < length; ++at) {
        if (bytes[at] != '\n') {
            // The flag survives between calls, so a line split across two reads is still judged as
            // one line.
            m_lineHasText = m_lineHasText || bytes[at] != '\r';
            continue;
        }
        const bool emptyLine = !m_lineHasText;
        m_lineHasText = false;
        if (m_part == Part::Head && !emptyLine) {
            m_headHasLine = true;
        } else if (emptyLine && (m_part == Part::Trailer || m_headHasLine)) {
            m_part = Part::Complete;
            // The count includes the line feed that ended the empty line.
            return at + 1;
        }
    }
    return length;
}

std::size_t RequestFraming::takeChunked(const char *bytes, std::size_t length)
{
    std::size_t at = 0;
    while (at < length) {
        if (m_part == Part::Trailer)
            return at + takeHeadOrTrailer(bytes + at, length - at);
        if (m_part == Part::ChunkData) {
            const std::size_t data =
                static_cast<std::size_t>(std::min<std::uint64_t>(length - at, m_left));
            at += data;
            m_left -= data;
            if (m_left == 0)
                m_part = Part::ChunkDataEnd;
            continue;
        }
        if (!takeChunkFramingCharacter(bytes[at])) {
            // The runtime reads no further than the break and refuses the request.
            m_part = Part::Complete;
            m_delimited = false;
            // The offending byte is not counted.
            return at;
        }
        ++at;
    }
    return at;
}

// chunk = size [";" extension] CRLF data CRLF; the last chunk has size 0 and is followed by a
// trailer that ends with an empty line.
bool RequestFraming::takeChunkFramingCharacter(char character)
{
    // Carriage returns are skipped in every framing state, so "5\r\n" and "5\n" end a size line
    // alike.
    if (character == '\r')
        return true;
    if (m_part == Part::ChunkDataEnd) {
        if (character != '\n')
            return false;
        m_part = Part::ChunkSize;
        m_sizeHasDigit = false;
        return true;
    }
    if (character == '\n') {
        endChunkSizeLine();
        // endChunkSizeLine marks the request Complete on a missing or oversized size; returning
        // false then makes takeChunked clear m_delimited.
        return m_part != Part::Complete;
    }
    if (m_part == Part::ChunkExtension)
        return true;
    const int digit = hexDigit(character);
    if (digit < 0) {
        m_part = Part::ChunkExtension;
        // The first non-hex character ends the digits; it is accepted only after at least one
        // digit and only as ';', space or tab. For example, "1A;x=y" is size 26 with an ignored
        // extension.
        return m_sizeHasDigit && (character == ';' || character == ' ' || character == '\t');
    }
    // For "1A": 0*16+1 = 1, then 1*16+10 = 26.
    m_left = m_left * 16 + static_cast<std::uint64_t>(digit);
    m_sizeHasDigit = true;
    // The flag stays set once raised, so later digits cannot make an oversized size look valid.
    m_sizeBroken = m_sizeBroken || m_left > kLargestChunk;
    return true;
}

void RequestFraming::endChunkSizeLine()
{
    if (!m_sizeHasDigit || m_sizeBroken) {
        m_part = Part::Complete;
        return;
    }
    // Size 0 starts the trailer; the line flag is cleared so the trailer begins on a fresh line,
    // and a bare line feed ends the request.
    m_part = m_left == 0 ? Part::Trailer : Part::ChunkData;
    m_lineHasText = false;
}

} // namespace VorinService

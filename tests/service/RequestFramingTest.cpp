#include "RequestFraming.h"

#include <gtest/gtest.h>

#include <string>

using VorinService::RequestFraming;

namespace {

const std::string kNext = "POST /next HTTP/1.1\r\n";

enum class Body { Length, Chunked, UntilClosed };

struct FramingCase
{
    const char *name;
    Body body;
    std::uint64_t length;
    // What is sent of the request's body; the case sends the next request's start after it.
    std::string sent;
    // How many of those bytes belong to the request.
    std::size_t taken;
    bool delimited;
};

// Feeds the bytes in pieces of the given size; answers how many were taken before the
// framing said the request ended (all of them when it did not).
std::size_t feed(RequestFraming &framing, const std::string &bytes, std::size_t piece)
{
    std::size_t taken = 0;
    while (taken < bytes.size() && !framing.complete()) {
        const std::size_t length = framing.readLimit(std::min(piece, bytes.size() - taken));
        if (length == 0)
            break;
        const std::size_t accepted = framing.take(bytes.data() + taken, length);
        taken += accepted;
        if (accepted < length)
            break;
    }
    return taken;
}

} // namespace

TEST(RequestFramingTest, findsTheEndOfAHead)
{
    const std::pair<std::string, std::size_t> cases[] = {
        {"POST / HTTP/1.1\r\nHost: a\r\n\r\n<body>", 28},
        {"POST / HTTP/1.1\nHost: a\n\n<body>", 25},
        // Empty lines before the request line are skipped, not taken for the head's end.
        {"\r\n\r\nPOST / HTTP/1.1\r\n\r\n", 23},
        {"POST / HTTP/1.1\r\nHost: a\r\n", 0},
        {"POST / HTTP/1.1\r\nHost: a\r\n\r", 0},
        {"\r\n\r\n", 0},
        {"", 0},
    };
    for (const auto &[bytes, length] : cases)
        EXPECT_EQ(RequestFraming::headLength(bytes.data(), bytes.size()), length) << bytes;
}

TEST(RequestFramingTest, endsEachBodyAtItsFramingInPiecesOfAnySize)
{
    const std::string chunks = "5\r\n<a>bo\r\n6\r\ndy</a>\r\n0\r\n\r\n";
    const std::string trailer = "B;name=value\r\n<a>body</a>\r\n0\r\nX-Trailer: 1\r\n\r\n";
    const std::string bareLineFeeds = "b\n<a>body</a>\n0\n\n";
    const FramingCase cases[] = {
        {"length", Body::Length, 11, "<a>body</a>", 11, true},
        {"chunks", Body::Chunked, 0, chunks, chunks.size(), true},
        {"chunk extension and trailer", Body::Chunked, 0, trailer, trailer.size(), true},
        {"lower-case size, bare line feeds", Body::Chunked, 0, bareLineFeeds, bareLineFeeds.size(),
         true},
        // Broken framing: the request ends where it breaks, and nothing can follow it.
        {"size without digits", Body::Chunked, 0, ";x\r\n<a/>", 0, false},
        {"size that is not hexadecimal", Body::Chunked, 0, "g\r\n<a/>", 0, false},
        {"chunk not followed by its line end", Body::Chunked, 0, "2\r\n<ax", 5, false},
    };
    for (const FramingCase &framingCase : cases) {
        const std::string bytes = framingCase.sent + kNext;
        for (std::size_t piece = 1; piece <= bytes.size(); ++piece) {
            RequestFraming framing;
            if (framingCase.body == Body::Length)
                framing.expectBody(framingCase.length);
            else
                framing.expectChunkedBody();
            const std::size_t taken = feed(framing, bytes, piece);
            EXPECT_TRUE(framing.complete()) << framingCase.name << ", pieces of " << piece;
            EXPECT_EQ(framing.delimited(), framingCase.delimited) << framingCase.name;
            EXPECT_EQ(taken, framingCase.taken) << framingCase.name << ", pieces of " << piece;
        }
    }
}

TEST(RequestFramingTest, aBodyWithoutLengthOrChunksTakesEverythingAndDelimitsNothing)
{
    RequestFraming framing;
    framing.expectBodyUntilClosed();
    EXPECT_EQ(feed(framing, "<a/>" + kNext, 3), 4 + kNext.size());
    EXPECT_FALSE(framing.complete());
    EXPECT_FALSE(framing.delimited());

    framing.expectHead();
    EXPECT_TRUE(framing.delimited());
    framing.expectBody(0);
    EXPECT_TRUE(framing.complete());
    EXPECT_EQ(framing.readLimit(100), 0u);
}

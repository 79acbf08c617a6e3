#pragma once

#include <cstddef>
#include <cstdint>

struct soap;

// How much of a reply the plug-in reads. The largest catalogue a service holds, 100,000
// standards, makes a reply of 62 MB, and its recommended types a list of 200,000 items; the
// limits stand well above that, and a reply beyond them fails at once with a clear error
// instead of making the plug-in allocate until memory runs out.
struct ReplyLimits
{
    // Bytes of one reply, HTTP headers included.
    std::uint64_t bytes = std::uint64_t{256} << 20;
    // Items of one list in the replies that carry the catalogue or the estimate records; every
    // other reply keeps the runtime's limit of 100,000.
    std::size_t listItems = 1000000;
};

// The limits that every new call gets; tests lower them.
ReplyLimits replyLimits();
void setReplyLimits(const ReplyLimits &limits);

// Gives a call's context the length limit of a reply.
void limitReplyLength(struct soap *context);

// Raises the list limit of a call whose reply is the catalogue, its recommended types or the
// estimate records.
void allowLargeLists(struct soap *context);

// Whether the length that the reply being read declares is over the context's limit; the call's
// transport then refuses the reply before reading its body (CallTransport.h).
bool replyDeclaredOverLimit(const struct soap *context);

// Whether the last reply read on the context was refused for its length.
bool replyExceededLength(const struct soap *context);

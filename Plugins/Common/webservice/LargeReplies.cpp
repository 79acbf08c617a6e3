#include "LargeReplies.h"

#include "stdsoap2.h"

#include <mutex>

namespace {

std::mutex &limitsMutex()
{
    static std::mutex mutex;
    return mutex;
}

ReplyLimits &currentLimits()
{
    static ReplyLimits limits;
    return limits;
}

} // namespace

ReplyLimits replyLimits()
{
    const std::lock_guard<std::mutex> lock(limitsMutex());
    return currentLimits();
}

void setReplyLimits(const ReplyLimits &limits)
{
    const std::lock_guard<std::mutex> lock(limitsMutex());
    currentLimits() = limits;
}

void limitReplyLength(struct soap *context)
{
    context->recv_maxlength = replyLimits().bytes;
}

void allowLargeLists(struct soap *context)
{
    // The runtime refuses an item only when the list already holds more than this many.
    context->maxoccurs = replyLimits().listItems - 1;
}

bool replyDeclaredOverLimit(const struct soap *context)
{
    const ULONG64 limit = context->recv_maxlength;
    return limit > 0 && context->length > limit;
}

bool replyExceededLength(const struct soap *context)
{
    // The runtime stops reading once it has received more than the limit, and the transport
    // refuses a reply whose declared length is over it; both end the call as if the reply had
    // ended.
    const ULONG64 limit = context->recv_maxlength;
    return limit > 0 && (context->count > limit || replyDeclaredOverLimit(context));
}

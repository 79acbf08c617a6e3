#include "CallAbandonment.h"

#include <sys/socket.h>

#include <map>
#include <mutex>

namespace WebService {

namespace {

// The sockets of the calls in flight, by context.
struct OpenCalls
{
    std::mutex mutex;
    bool abandoned = false;
    std::map<const struct soap *, int> sockets;
};

OpenCalls &openCalls()
{
    static OpenCalls calls;
    return calls;
}

} // namespace

void abandonServiceCalls()
{
    OpenCalls &calls = openCalls();
    const std::lock_guard<std::mutex> lock(calls.mutex);
    calls.abandoned = true;
    for (const auto &call : calls.sockets)
        ::shutdown(call.second, SHUT_RDWR);
}

void allowServiceCalls()
{
    OpenCalls &calls = openCalls();
    const std::lock_guard<std::mutex> lock(calls.mutex);
    calls.abandoned = false;
}

namespace detail {

bool serviceCallsAbandoned()
{
    OpenCalls &calls = openCalls();
    const std::lock_guard<std::mutex> lock(calls.mutex);
    return calls.abandoned;
}

bool enterOpenSocket(const struct soap *context, int socket)
{
    OpenCalls &calls = openCalls();
    const std::lock_guard<std::mutex> lock(calls.mutex);
    if (calls.abandoned)
        return false;
    calls.sockets[context] = socket;
    return true;
}

void leaveOpenSocket(const struct soap *context, int socket)
{
    OpenCalls &calls = openCalls();
    const std::lock_guard<std::mutex> lock(calls.mutex);
    const auto found = calls.sockets.find(context);
    if (found != calls.sockets.end() && found->second == socket)
        calls.sockets.erase(found);
}

} // namespace detail

} // namespace WebService

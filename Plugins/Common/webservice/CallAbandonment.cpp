#include "CallAbandonment.h"

#include <sys/socket.h>

#include <map>
#include <mutex>
#include <set>

namespace WebService {

namespace {

// The sockets of the calls in flight, by context, and the contexts whose calls the abandonment
// ended. A context is only compared, never used: one freed and made anew at the same address
// while calls are abandoned is refused too.
struct OpenCalls
{
    std::mutex mutex;
    bool abandoned = false;
    std::map<const struct soap *, int> sockets;
    std::set<const struct soap *> ended;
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
    for (const auto &call : calls.sockets) {
        ::shutdown(call.second, SHUT_RDWR);
        calls.ended.insert(call.first);
    }
}

void allowServiceCalls()
{
    OpenCalls &calls = openCalls();
    const std::lock_guard<std::mutex> lock(calls.mutex);
    calls.abandoned = false;
    calls.ended.clear();
}

bool callAbandoned(const struct soap *context)
{
    OpenCalls &calls = openCalls();
    const std::lock_guard<std::mutex> lock(calls.mutex);
    return calls.ended.count(context) != 0;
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

void noteRefusedCall(const struct soap *context)
{
    OpenCalls &calls = openCalls();
    const std::lock_guard<std::mutex> lock(calls.mutex);
    calls.ended.insert(context);
}

} // namespace detail

} // namespace WebService

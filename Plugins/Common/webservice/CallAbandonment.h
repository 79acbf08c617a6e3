#pragma once

struct soap;

namespace WebService {

// Lets the plug-in abandon its service calls at once when it stops: a call in flight has its
// socket shut down, so it returns instead of waiting for its time-out, and a call that starts
// afterwards fails without connecting.

// Applied to every proxy of the plug-in: its context opens and closes sockets through the hooks
// that keep track of them.
void makeAbandonable(struct soap *context);

// Abandons every call in flight and refuses new ones until calls are allowed again.
void abandonServiceCalls();

// Lets calls connect again (a new start of the plug-in).
void allowServiceCalls();

namespace detail {

// The bookkeeping of the hooks. A socket is entered once connected and left before it is
// closed, so a shut-down never reaches a descriptor that another file has reused.
bool serviceCallsAbandoned();
// Enters the socket of `context`; shuts it down at once when calls were abandoned meanwhile.
void enterOpenSocket(const struct soap *context, int socket);
void leaveOpenSocket(const struct soap *context, int socket);

} // namespace detail

} // namespace WebService

#pragma once

struct soap;

namespace WebService {

// Lets the plug-in abandon its service calls at once when it stops: a call in flight has its
// socket shut down, whether it is connecting, sending or waiting for the answer, so it returns
// instead of waiting for its time-out; a call still looking up the service's name gives up the
// look-up; and a call that starts afterwards fails without connecting.

// Abandons every call in flight and refuses new ones until calls are allowed again.
void abandonServiceCalls();

// Lets calls connect again (a new start of the plug-in).
void allowServiceCalls();

// Whether the call of `context` was ended by the abandonment: its socket was shut down, or it
// was refused a connection, since calls were last allowed.
bool callAbandoned(const struct soap *context);

namespace detail {

// The bookkeeping of the calls' connections (CallTransport.h). A socket is entered as soon as
// it exists, before it starts to connect, and left before it is closed, so a shut-down reaches
// every step of a call and never a descriptor that another file has reused.
bool serviceCallsAbandoned();
// Enters the socket of `context`; false, and nothing entered, when calls are abandoned.
bool enterOpenSocket(const struct soap *context, int socket);
void leaveOpenSocket(const struct soap *context, int socket);
// Notes that the call of `context` is refused a connection because calls are abandoned.
void noteRefusedCall(const struct soap *context);

} // namespace detail

} // namespace WebService

#pragma once

struct soap;

namespace WebService {

// How the calls of the plug-in's proxies use the network, given to each context once:
// - the plug-in connects itself (ServiceConnection.h), so that stopping can abandon a call in
//   any step, the name look-up and the connect included (CallAbandonment.h);
// - a reply must have ended within the receive time-out of the call, however slowly its bytes
//   arrive; the runtime alone bounds only each wait for the next bytes;
// - a reply whose declared length is over the context's limit is refused as soon as its header
//   says so, before any of its body is read or a buffer of that length is asked for
//   (LargeReplies.h).
void installCallTransport(struct soap *context);

// Whether the reply of the context's last call did not end within the receive time-out. The
// runtime then reports whatever the reply's end cut short, the HTTP status when that was the
// start of the envelope.
bool replyTimedOut(const struct soap *context);

} // namespace WebService

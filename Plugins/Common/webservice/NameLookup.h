#pragma once

#include "Deadline.h"

#include <memory>

struct addrinfo;

namespace WebService {

// The addresses of a service's host and port. A numeric address is read at once; a name is
// looked up by the C library's resolver on a thread of the C library's own, so that the call
// waiting for it can give up at its deadline or when the plug-in stops, however long the
// resolver takes. A look-up that the resolver can no longer cancel is left to end on its own:
// its request stays allocated for it, and no code of the plug-in runs when it ends.
class NameLookup final
{
public:
    enum class Outcome { Found, NotFound, TimedOut, Abandoned };

    // Starts the look-up of `host` (a name, or an IPv4 or IPv6 address without brackets).
    NameLookup(const char *host, int port);
    ~NameLookup();

    NameLookup(const NameLookup &) = delete;
    NameLookup &operator=(const NameLookup &) = delete;

    // Waits until the look-up has ended, `deadline` has passed or service calls are abandoned.
    Outcome wait(const Deadline &deadline);

    // The addresses, after Found; they live as long as this look-up.
    const addrinfo *addresses() const;
    // Why nothing was found, after NotFound.
    const char *errorText() const;

private:
    struct Request;

    std::unique_ptr<Request> m_request;
    // The addresses found at once, without the resolver's thread.
    addrinfo *m_addresses = nullptr;
    int m_error = 0;
};

} // namespace WebService

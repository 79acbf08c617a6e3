#include "NameLookup.h"

#include "CallAbandonment.h"

#include <netdb.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORIN_LEAK_CHECKS 1
#endif
#if __has_feature(thread_sanitizer)
#define VORIN_THREAD_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VORIN_LEAK_CHECKS 1
#endif
#if defined(__SANITIZE_THREAD__)
#define VORIN_THREAD_CHECKS 1
#endif
#ifdef VORIN_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace WebService {

namespace {

// How often a look-up in progress looks whether calls were abandoned: the resolver's wait
// cannot be woken otherwise.
constexpr std::chrono::milliseconds abandonmentCheck{50};

#ifdef VORIN_THREAD_CHECKS
// ThreadSanitizer cannot follow the threads on which the C library looks names up for
// getaddrinfo_a: they start unseen by it and crash in its allocator. In that build a name is
// looked up on the calling thread, and such a look-up is not given up when the plug-in stops.
constexpr bool lookUpOnResolverThread = false;
#else
constexpr bool lookUpOnResolverThread = true;
#endif

addrinfo streamHints(int flags)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    return hints;
}

timespec asTimespec(std::chrono::milliseconds duration)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    return timespec{static_cast<std::time_t>(seconds.count()),
                    static_cast<long>(std::chrono::nanoseconds(duration - seconds).count())};
}

} // namespace

// What the resolver's thread reads and writes while it looks the name up.
struct NameLookup::Request
{
    Request(const char *host, int port)
        : host(host)
        , service(std::to_string(port))
        , hints(streamHints(0))
    {
        request.ar_name = this->host.c_str();
        request.ar_service = service.c_str();
        request.ar_request = &hints;
    }

    const std::string host;
    const std::string service;
    const addrinfo hints;
    gaicb request{};
};

NameLookup::NameLookup(const char *host, int port)
{
    const addrinfo numeric = streamHints(AI_NUMERICHOST);
    const std::string service = std::to_string(port);
    m_error = getaddrinfo(host, service.c_str(), &numeric, &m_addresses);
    if (m_error != EAI_NONAME)
        return;
    if (!lookUpOnResolverThread) {
        const addrinfo any = streamHints(0);
        m_error = getaddrinfo(host, service.c_str(), &any, &m_addresses);
        return;
    }
    m_request = std::make_unique<Request>(host, port);
    gaicb *requests[] = {&m_request->request};
    m_error = getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr);
    if (m_error != 0)
        m_request.reset();
}

NameLookup::~NameLookup()
{
    if (m_addresses)
        freeaddrinfo(m_addresses);
    if (!m_request)
        return;
    gaicb &request = m_request->request;
    if (gai_cancel(&request) == EAI_NOTCANCELED) {
        // The resolver's thread still reads the request and will write its result into it.
        Request *const left = m_request.release();
#ifdef VORIN_LEAK_CHECKS
        __lsan_ignore_object(left);
#else
        static_cast<void>(left);
#endif
        return;
    }
    if (request.ar_result)
        freeaddrinfo(request.ar_result);
}

NameLookup::Outcome NameLookup::wait(const Deadline &deadline)
{
    if (!m_request)
        return m_error == 0 ? Outcome::Found : Outcome::NotFound;
    const gaicb *const requests[] = {&m_request->request};
    while ((m_error = gai_error(&m_request->request)) == EAI_INPROGRESS) {
        if (detail::serviceCallsAbandoned())
            return Outcome::Abandoned;
        if (deadline.passed())
            return Outcome::TimedOut;
        const timespec slice = asTimespec(deadline.remainingWithin(abandonmentCheck));
        gai_suspend(requests, 1, &slice);
    }
    return m_error == 0 ? Outcome::Found : Outcome::NotFound;
}

const addrinfo *NameLookup::addresses() const
{
    return m_request ? m_request->request.ar_result : m_addresses;
}

const char *NameLookup::errorText() const
{
    return gai_strerror(m_error);
}

} // namespace WebService

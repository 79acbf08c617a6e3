#include "LoopWakeup.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace VorinService {

LoopWakeup::LoopWakeup()
    : m_descriptor(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (m_descriptor < 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot create an event descriptor");
}

LoopWakeup::~LoopWakeup()
{
    ::close(m_descriptor);
}

void LoopWakeup::wake()
{
    const std::uint64_t one = 1;
    // A full counter already wakes the loop; nothing is lost when this write fails.
    [[maybe_unused]] const ssize_t written = ::write(m_descriptor, &one, sizeof one);
}

void LoopWakeup::clear()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_descriptor, &count, sizeof count);
}

} // namespace VorinService

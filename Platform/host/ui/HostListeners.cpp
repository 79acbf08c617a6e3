/*
 * Holds at most one callback per host notification, set or replaced by its setter and dropped by
 * clear, with every access under one mutex; a notification whose callback is unset does nothing.
 */
#include "HostListeners.h"

namespace Host {

void HostListeners::setMessageBoxShown(std::function<void(const MessageBoxRecord &)> listener)
{
    const std::lock_guard lock(m_mutex);
    m_messageBoxShown = std::move(listener);
}

void HostListeners::setUserInterfaceChanged(std::function<void()> listener)
{
    const std::lock_guard lock(m_mutex);
    m_userInterfaceChanged = std::move(listener);
}

void HostListeners::setVisibilityChanged(std::function<void()> listener)
{
    const std::lock_guard lock(m_mutex);
    m_visibilityChanged = std::move(listener);
}

void HostListeners::clear()
{
    const std::lock_guard lock(m_mutex);
    // Null functions make later notifications no-ops; a callback already copied by a running
    // notification still finishes.
    m_messageBoxShown = nullptr;
    m_userInterfaceChanged = nullptr;
    m_visibilityChanged = nullptr;
}

// Each notification calls a copy of the listener outside the lock, so a listener may set
// listeners or call back into the host.
void HostListeners::messageBoxShown(const MessageBoxRecord &record) const
{
    std::unique_lock lock(m_mutex);
    // The copy keeps the callback alive even if it is replaced or cleared while it runs.
    const auto listener = m_messageBoxShown;
    lock.unlock();
    if (listener)
        listener(record);
}

void HostListeners::userInterfaceChanged() const
{
    std::unique_lock lock(m_mutex);
    const auto listener = m_userInterfaceChanged;
    lock.unlock();
    if (listener)
        listener();
}

void HostListeners::visibilityChanged() const
{
    std::unique_lock lock(m_mutex);
    const auto listener = m_visibilityChanged;
    lock.unlock();
    if (listener)
        listener();
}

} // namespace Host

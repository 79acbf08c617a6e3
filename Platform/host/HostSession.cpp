/*
 * Holds one host session's state. The model, locale and main window handle are read and written
 * under m_mutex, and reset restores all three together.
 */
#include "HostSession.h"

namespace Host {

HostSession::HostSession(std::shared_ptr<BuildingModel> model)
    : m_model(std::move(model))
{}

void HostSession::reset(std::shared_ptr<BuildingModel> model)
{
    {
        const std::lock_guard lock(m_mutex);
        m_model = std::move(model);
        m_locale = defaultLocale();
        m_mainWindowHandle = 0;
    }
    // These three members are cleared after the lock is released, so they do not change atomically
    // with the guarded fields.
    m_faults.clear();
    m_userInterface.clear();
    m_listeners.clear();
}

std::shared_ptr<BuildingModel> HostSession::model() const
{
    const std::lock_guard lock(m_mutex);
    // The caller gets its own shared_ptr, so the model stays alive even if another thread replaces
    // it.
    return m_model;
}

void HostSession::setModel(std::shared_ptr<BuildingModel> model)
{
    const std::lock_guard lock(m_mutex);
    m_model = std::move(model);
}

QString HostSession::locale() const
{
    const std::lock_guard lock(m_mutex);
    return m_locale;
}

void HostSession::setLocale(const QString &locale)
{
    const std::lock_guard lock(m_mutex);
    m_locale = locale;
}

LONG_PTR HostSession::mainWindowHandle() const
{
    const std::lock_guard lock(m_mutex);
    return m_mainWindowHandle;
}

void HostSession::setMainWindowHandle(LONG_PTR handle)
{
    const std::lock_guard lock(m_mutex);
    m_mainWindowHandle = handle;
}

} // namespace Host

/*
 * Keeps one action's appearance behind a mutex and fires its events through a connection point
 * made for _IActionEvents; trigger flips the checked state under the lock and fires only after
 * releasing it.
 */
#include "ActionState.h"

#include <Tolvo.h>

namespace Host {

ActionState::ActionState()
    : m_events(ConnectionPoint::create(__uuidof(Tolvo::_IActionEvents)))
{}

ActionState::Appearance ActionState::appearance() const
{
    const std::lock_guard lock(m_mutex);
    return m_appearance;
}

void ActionState::setDisplayName(const QString &name)
{
    const std::lock_guard lock(m_mutex);
    m_appearance.displayName = name;
}

void ActionState::setToolTip(const QString &toolTip)
{
    const std::lock_guard lock(m_mutex);
    m_appearance.toolTip = toolTip;
}

void ActionState::setIconPath(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    m_appearance.iconPath = path;
}

void ActionState::setEnabled(bool enabled)
{
    const std::lock_guard lock(m_mutex);
    m_appearance.enabled = enabled;
}

void ActionState::setCheckable(bool checkable)
{
    const std::lock_guard lock(m_mutex);
    m_appearance.checkable = checkable;
}

void ActionState::trigger()
{
    bool checkable = false;
    VARIANT_BOOL checked = VARIANT_FALSE;
    {
        const std::lock_guard lock(m_mutex);
        checkable = m_appearance.checkable;
        if (checkable)
            m_appearance.checked = !m_appearance.checked;
        // Captured under the lock, so the toggled event reports the state this trigger produced
        // even if another trigger flips it before the event fires.
        checked = m_appearance.checked ? VARIANT_TRUE : VARIANT_FALSE;
    }
    // Firing outside the lock lets a sink call a setter or appearance() without deadlocking on the
    // mutex.
    m_events->fire(Tolvo::DISPID_ActionTriggered);
    if (!checkable)
        return;
    VARIANT state;
    VariantInit(&state);
    // A by-reference bool pointing at the local checked, valid only during fire: an unchecked
    // checkable action becomes checked and the sink reads VARIANT_TRUE.
    state.vt = VT_BOOL | VT_BYREF;
    state.pboolVal = &checked;
    m_events->fire(Tolvo::DISPID_ActionToggled, {state});
}

} // namespace Host

/*
 * Guards the action list with one mutex; actions() returns a copy, so callers can iterate while
 * others add.
 */
#include "ActionGroup.h"

namespace Host {

void ActionGroup::add(std::shared_ptr<ActionState> action)
{
    const std::lock_guard lock(m_mutex);
    m_actions.push_back(std::move(action));
}

std::vector<std::shared_ptr<ActionState>> ActionGroup::actions() const
{
    const std::lock_guard lock(m_mutex);
    return m_actions;
}

} // namespace Host

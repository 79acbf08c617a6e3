#pragma once

#include "ui/ActionState.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Host {

// The actions that a panel extension or context menu collects before the host shows them.
class ActionGroup final
{
public:
    void add(std::shared_ptr<ActionState> action);
    std::vector<std::shared_ptr<ActionState>> actions() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<ActionState>> m_actions;
};

} // namespace Host

/*
 * Records, under one mutex, the message boxes, primary-panel buttons and context menus that
 * plug-ins add; each reader returns a copy, so callers use the lists without holding the lock.
 */
#include "UserInterfaceLog.h"

namespace Host {

void UserInterfaceLog::addMessageBox(MessageBoxRecord record)
{
    const std::lock_guard lock(m_mutex);
    m_messageBoxes.push_back(std::move(record));
}

std::vector<MessageBoxRecord> UserInterfaceLog::messageBoxes() const
{
    const std::lock_guard lock(m_mutex);
    return m_messageBoxes;
}

void UserInterfaceLog::clearMessageBoxes()
{
    const std::lock_guard lock(m_mutex);
    // Only the message boxes are dropped here; buttons and menus stay until clear.
    m_messageBoxes.clear();
}

void UserInterfaceLog::clear()
{
    const std::lock_guard lock(m_mutex);
    m_messageBoxes.clear();
    m_primaryPanelButtons.clear();
    m_contextMenus.clear();
}

void UserInterfaceLog::addPrimaryPanelButtons(
    const std::vector<std::shared_ptr<ActionState>> &actions)
{
    const std::lock_guard lock(m_mutex);
    // Appends in the given order without checking for duplicates, so the same ActionState added
    // twice is listed twice.
    m_primaryPanelButtons.insert(m_primaryPanelButtons.end(), actions.begin(), actions.end());
}

std::vector<std::shared_ptr<ActionState>> UserInterfaceLog::primaryPanelButtons() const
{
    const std::lock_guard lock(m_mutex);
    return m_primaryPanelButtons;
}

void UserInterfaceLog::addContextMenu(ContextMenuRecord menu)
{
    const std::lock_guard lock(m_mutex);
    const QUuid id = menu.menuId;
    m_contextMenus[id] = std::move(menu);
}

std::vector<ContextMenuRecord> UserInterfaceLog::contextMenus() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<ContextMenuRecord> menus;
    // Menus come out in the map's QUuid order, not the order they were added.
    for (const auto &entry : m_contextMenus)
        menus.push_back(entry.second);
    return menus;
}

} // namespace Host

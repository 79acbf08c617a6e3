#pragma once

#include "ActionState.h"

#include <QString>
#include <QUuid>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Host {

struct MessageBoxRecord
{
    int type = 0; // 1 information, 3 error
    QString title;
    QString text;
};

// One context-menu extension as registered with the host.
struct ContextMenuRecord
{
    QUuid menuId;
    int context = 0;
    std::vector<std::shared_ptr<ActionState>> items;
};

// What plug-ins have put into the host's user interface: message boxes shown, tool buttons on
// the primary panel and context-menu items. The host application shows them; tests read them.
class UserInterfaceLog final
{
public:
    void addMessageBox(MessageBoxRecord record);
    std::vector<MessageBoxRecord> messageBoxes() const;
    void clearMessageBoxes();
    // Forgets everything recorded.
    void clear();

    void addPrimaryPanelButtons(const std::vector<std::shared_ptr<ActionState>> &actions);
    std::vector<std::shared_ptr<ActionState>> primaryPanelButtons() const;

    // A menu added again under the same id replaces the earlier one.
    void addContextMenu(ContextMenuRecord menu);
    std::vector<ContextMenuRecord> contextMenus() const;

private:
    mutable std::mutex m_mutex;
    std::vector<MessageBoxRecord> m_messageBoxes;
    std::vector<std::shared_ptr<ActionState>> m_primaryPanelButtons;
    std::map<QUuid, ContextMenuRecord> m_contextMenus;
};

} // namespace Host

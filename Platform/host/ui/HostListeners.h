#pragma once

#include "UserInterfaceLog.h"

#include <functional>
#include <mutex>

namespace Host {

// What the host application wants to hear about while plug-ins work: a message box to show
// (called inside the plug-in's call, so the host can show it modally), a change of its tool
// buttons or menu items, a change of the view's hidden objects. Called on the plug-in's thread.
class HostListeners final
{
public:
    void setMessageBoxShown(std::function<void(const MessageBoxRecord &)> listener);
    void setUserInterfaceChanged(std::function<void()> listener);
    void setVisibilityChanged(std::function<void()> listener);

    void clear();

    void messageBoxShown(const MessageBoxRecord &record) const;
    void userInterfaceChanged() const;
    void visibilityChanged() const;

private:
    mutable std::mutex m_mutex;
    std::function<void(const MessageBoxRecord &)> m_messageBoxShown;
    std::function<void()> m_userInterfaceChanged;
    std::function<void()> m_visibilityChanged;
};

} // namespace Host

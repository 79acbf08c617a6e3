#pragma once

#include "com/ComRef.h"
#include "com/ConnectionPoint.h"

#include <QString>

#include <mutex>

namespace Host {

// The state of one host action as the plug-in set it, and the source of its events. The host
// application shows it as a tool button or menu item; tests trigger it.
class ActionState final
{
public:
    ActionState();

    struct Appearance
    {
        QString displayName;
        QString toolTip;
        QString iconPath; // empty: no icon
        bool enabled = true;
        bool checkable = false;
        bool checked = false;
    };

    Appearance appearance() const;
    void setDisplayName(const QString &name);
    void setToolTip(const QString &toolTip);
    void setIconPath(const QString &path);
    void setEnabled(bool enabled);
    void setCheckable(bool checkable);

    // The user triggers the action: the triggered event, then for a checkable action the new
    // checked state with the toggled event. Events fire on the calling thread.
    void trigger();

    ConnectionPoint &events() const { return *m_events.get(); }

private:
    mutable std::mutex m_mutex;
    Appearance m_appearance;
    const ComRef<ConnectionPoint> m_events;
};

} // namespace Host

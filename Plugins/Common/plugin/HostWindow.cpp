/*
 * Makes plug-in widgets owned windows of the host's main window and places them near it.
 */
#include "HostWindow.h"

#include "HostApplication.h"

#include <QWidget>

#include <windows.h>

namespace {

// Where an owned window appears, relative to the host window's top-left corner.
constexpr int offsetRight = 20;
constexpr int offsetDown = 100;

} // namespace

void ownByHostWindow(QWidget *widget)
{
    // On a top-level window, GWLP_HWNDPARENT sets the owner; winId creates the native window when
    // needed.
    SetWindowLongPtrW(reinterpret_cast<HWND>(widget->winId()), GWLP_HWNDPARENT,
                      hostApplication()->GetMainWindowHandle());
}

void attachToHostWindow(QWidget *widget)
{
    widget->show();
    ownByHostWindow(widget);
    const HWND hostWindow = reinterpret_cast<HWND>(hostApplication()->GetMainWindowHandle());
    RECT hostFrame{};
    // If the host frame cannot be read, the widget keeps the position Qt gave it.
    if (GetWindowRect(hostWindow, &hostFrame))
        widget->move(hostFrame.left + offsetRight, hostFrame.top + offsetDown);
}

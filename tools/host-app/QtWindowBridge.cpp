/*
 * Gives the HwndBridge its functions for a host whose window handles are widgets' native ids.
 * setOwner makes one window a transient child of another and also writes the owner through
 * X11TransientFor. windowRect reports a window's frame on the screen. A handle that no widget of
 * this process has gives null or false.
 */
#include "QtWindowBridge.h"

#include "X11TransientFor.h"

#include <QWidget>
#include <QWindow>

namespace {

QWidget *widgetOf(HWND window)
{
    // Null for an id that belongs to no widget of this application.
    return QWidget::find(reinterpret_cast<WId>(window));
}

HWND setOwner(HWND window, HWND owner)
{
    QWidget *const widget = widgetOf(window);
    // A widget without a native window yet cannot take an owner; the result is then null.
    if (!widget || !widget->windowHandle())
        return nullptr;
    QWidget *const ownerWidget = widgetOf(owner);
    // An unknown owner handle clears the window's owner.
    QWindow *const ownerWindow = ownerWidget ? ownerWidget->windowHandle() : nullptr;
    QWindow *const previous = widget->windowHandle()->transientParent();
    widget->windowHandle()->setTransientParent(ownerWindow);
    // Qt tells the window system only of some owners, and only as it shows the window.
    if (X11TransientFor *const windowSystem = X11TransientFor::of(widget->windowHandle()))
        windowSystem->setOwner(ownerWindow);
    // Gives back the previous owner's handle, or null when there was none.
    return previous ? reinterpret_cast<HWND>(previous->winId()) : nullptr;
}

bool windowRect(HWND window, RECT *rect)
{
    const QWidget *const widget = widgetOf(window);
    if (!widget)
        return false;
    const QRect frame = widget->frameGeometry();
    *rect = RECT{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
    return true;
}

} // namespace

HwndBridge qtWindowBridge()
{
    return {setOwner, windowRect};
}

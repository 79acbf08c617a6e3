#include "QtWindowBridge.h"

#include <QWidget>
#include <QWindow>

namespace {

QWidget *widgetOf(HWND window)
{
    return QWidget::find(reinterpret_cast<WId>(window));
}

HWND setOwner(HWND window, HWND owner)
{
    QWidget *const widget = widgetOf(window);
    if (!widget || !widget->windowHandle())
        return nullptr;
    QWidget *const ownerWidget = widgetOf(owner);
    QWindow *const previous = widget->windowHandle()->transientParent();
    widget->windowHandle()->setTransientParent(ownerWidget ? ownerWidget->windowHandle() : nullptr);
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

#include "HostWindow.h"

#include "HostApplication.h"

#include <QWidget>

#include <windows.h>

namespace {

// Where an owned window appears, relative to the host window's top-left corner.
constexpr int offsetRight = 20;
constexpr int offsetDown = 100;

} // namespace

void attachToHostWindow(QWidget *widget)
{
    widget->show();
    const HWND window = reinterpret_cast<HWND>(widget->winId());
    const HWND hostWindow = reinterpret_cast<HWND>(hostApplication()->GetMainWindowHandle());
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hostWindow));
    RECT hostFrame{};
    if (GetWindowRect(hostWindow, &hostFrame))
        widget->move(hostFrame.left + offsetRight, hostFrame.top + offsetDown);
}

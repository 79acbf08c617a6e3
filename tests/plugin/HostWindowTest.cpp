/*
 * Tests attachToHostWindow, using the sample host's main-window handle and an HwndBridge built
 * here. The widget is shown, gets the host window as its transient parent, and is placed 20 right
 * and 100 down from the host frame's top-left corner. widgetOf maps a window handle back to its
 * QWidget with QWidget::find.
 */
#include "HostWindow.h"
#include "SampleHost.h"

#include <hwndbridge.h>

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

QWidget *widgetOf(HWND window)
{
    return QWidget::find(reinterpret_cast<WId>(window));
}

// Windows bridged the way the host application bridges them: owning is a transient parent.
HwndBridge widgetBridge()
{
    // The owner callback sets a transient parent only when both handles belong to widgets of this
    // process, and returns nullptr in every case.
    return {[](HWND window, HWND owner) -> HWND {
                QWidget *const widget = widgetOf(window);
                QWidget *const ownerWidget = widgetOf(owner);
                if (!widget || !ownerWidget)
                    return nullptr;
                widget->windowHandle()->setTransientParent(ownerWidget->windowHandle());
                return nullptr;
            },
            [](HWND window, RECT *rect) {
                const QWidget *const widget = widgetOf(window);
                if (!widget)
                    return false;
                const QRect frame = widget->frameGeometry();
                *rect = RECT{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
                return true;
            }};
}

} // namespace

TEST(HostWindowTest, showsTheWidgetOwnedByAndPlacedOnTheHostMainWindow)
{
    QWidget hostWindow;
    hostWindow.setGeometry(200, 120, 640, 480);
    hostWindow.show();
    sampleHost().setMainWindowHandle(static_cast<LONG_PTR>(hostWindow.winId()));
    setHwndBridge(widgetBridge());
    QWidget dialog;

    attachToHostWindow(&dialog);
    // The bridge and handle are reset right after attaching, so the checks below show that
    // placement and ownership were applied during the call.
    setHwndBridge({});
    sampleHost().setMainWindowHandle(0);

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowHandle()->transientParent(), hostWindow.windowHandle());
    EXPECT_EQ(dialog.frameGeometry().topLeft(),
              hostWindow.frameGeometry().topLeft() + QPoint(20, 100));
}

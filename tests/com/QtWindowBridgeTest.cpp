/*
 * Drives Win32 window calls through a Qt HwndBridge. An HWND is taken as a QWidget native id,
 * setting GWLP_HWNDPARENT becomes setting a transient parent, and GetWindowRect reports the frame
 * geometry. The fixture shows a host and a plugin widget and installs the bridge, then removes it
 * in TearDown.
 */
#include <hwndbridge.h>
#include <windows.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The way the stand-in host bridges its windows: an HWND is a widget's native id, owning is
// a transient parent, and the rectangle is the frame on the screen.
QWidget *widgetOf(HWND window)
{
    // Returns null when no widget has this id, which the callbacks turn into failure.
    return QWidget::find(reinterpret_cast<WId>(window));
}

HwndBridge qtBridge()
{
    // Sets the widget's transient parent, clearing it when the owner is null or unknown, and
    // returns the previous parent's handle or null.
    return {[](HWND window, HWND owner) -> HWND {
                QWidget *const widget = widgetOf(window);
                QWidget *const ownerWidget = widgetOf(owner);
                // Without a widget or a native window there is nothing to own, so the call reports
                // no previous owner.
                if (!widget || !widget->windowHandle())
                    return nullptr;
                QWindow *const previous = widget->windowHandle()->transientParent();
                widget->windowHandle()->setTransientParent(ownerWidget ? ownerWidget->windowHandle()
                                                                       : nullptr);
                return previous ? reinterpret_cast<HWND>(previous->winId()) : nullptr;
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

HWND handleOf(QWidget &widget)
{
    // winId creates the native window if the widget has none yet, so the handle always names a
    // real window.
    return reinterpret_cast<HWND>(widget.winId());
}

class QtWindowBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.setGeometry(200, 120, 640, 480);
        m_host.show();
        m_plugin.show();
        // Installed after both widgets are shown. TearDown resets it to an empty bridge.
        setHwndBridge(qtBridge());
    }
    void TearDown() override { setHwndBridge({}); }

    QWidget m_host;
    QWidget m_plugin;
};

TEST_F(QtWindowBridgeTest, PluginWindowIsOwnedByAndPlacedOnTheHostWindow)
{
    const LONG_PTR hostHandle = reinterpret_cast<LONG_PTR>(handleOf(m_host));
    // The first call returns 0 because the plugin had no owner yet.
    EXPECT_EQ(SetWindowLongPtrW(handleOf(m_plugin), GWLP_HWNDPARENT, hostHandle), 0);
    EXPECT_EQ(m_plugin.windowHandle()->transientParent(), m_host.windowHandle());
    EXPECT_EQ(SetWindowLongPtrW(handleOf(m_plugin), GWLP_HWNDPARENT, hostHandle), hostHandle)
        << "the previous owner comes back";

    RECT rect{};
    ASSERT_EQ(GetWindowRect(handleOf(m_host), &rect), TRUE);
    // Places the plugin at an offset from the host's reported rectangle. Matching frame positions
    // confirm the rectangle holds frame coordinates.
    m_plugin.move(rect.left + 20, rect.top + 100);
    EXPECT_EQ(m_plugin.frameGeometry().topLeft(),
              m_host.frameGeometry().topLeft() + QPoint(20, 100));
    EXPECT_EQ(rect.right - rect.left, m_host.frameGeometry().width());
}

TEST_F(QtWindowBridgeTest, HandleOfNoWidgetFails)
{
    RECT rect{};
    // No widget has this id, so the rectangle callback returns false and GetWindowRect gives
    // FALSE.
    EXPECT_EQ(GetWindowRect(reinterpret_cast<HWND>(std::uintptr_t{0xDEAD}), &rect), FALSE);
}

} // namespace

int main(int argc, char **argv)
{
    // Built before the tests run, because the fixtures create widgets and those need a
    // QApplication.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

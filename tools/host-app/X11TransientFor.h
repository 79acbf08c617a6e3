#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QWindow;
struct xcb_connection_t;

// Tells an X11 window manager which window owns a window, through the window's WM_TRANSIENT_FOR
// property: at once, and again each time Qt maps the window. Qt writes that property only for
// dialog-like windows and only as it maps them, so an owner given to a window already shown, or
// to an ordinary window, would stay unknown to the window manager, which would then let the
// owner cover the window as soon as the user clicks into it.
class X11TransientFor final : public QObject
{
    Q_OBJECT

public:
    // The keeper of the window's owner, made on first use; null when Qt shows its windows
    // elsewhere than on X11, or when their display cannot be reached.
    static X11TransientFor *of(QWindow *window);

    // A null owner takes the property away.
    void setOwner(QWindow *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)>;

    X11TransientFor(QWindow *window, Connection connection);
    void write();

    QWindow *const m_window;
    QPointer<QWindow> m_owner;
    const Connection m_connection;
    // Qt writes the property anew, or takes it away, as it maps the window.
    bool m_mapping = false;
};

#include "X11TransientFor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

const char keeperName[] = "X11TransientFor";

} // namespace

X11TransientFor *X11TransientFor::of(QWindow *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    if (auto *const keeper = window->findChild<X11TransientFor *>(QLatin1String(keeperName),
                                                                  Qt::FindDirectChildrenOnly))
        return keeper;
    // A connection of its own, to the display Qt shows its windows on.
    Connection connection(xcb_connect(nullptr, nullptr), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return nullptr;
    return new X11TransientFor(window, std::move(connection));
}

// A child of the window, so it goes with it.
X11TransientFor::X11TransientFor(QWindow *window, Connection connection)
    : QObject(window)
    , m_window(window)
    , m_connection(std::move(connection))
{
    setObjectName(QLatin1String(keeperName));
    m_window->installEventFilter(this);
}

void X11TransientFor::setOwner(QWindow *owner)
{
    m_owner = owner;
    write();
}

bool X11TransientFor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show)
            m_mapping = true;
        else if (event->type() == QEvent::Expose && m_mapping && m_window->isExposed()) {
            m_mapping = false;
            write();
        }
    }
    return QObject::eventFilter(watched, event);
}

void X11TransientFor::write()
{
    // Qt's own requests for the window, its creation among them, reach the server first.
    QGuiApplication::sync();
    xcb_connection_t *const connection = m_connection.get();
    const xcb_window_t window = static_cast<xcb_window_t>(m_window->winId());
    xcb_void_cookie_t cookie;
    if (m_owner) {
        const xcb_window_t owner = static_cast<xcb_window_t>(m_owner->winId());
        cookie =
            xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, window,
                                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    } else {
        cookie = xcb_delete_property_checked(connection, window, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    // A window destroyed meanwhile has no owner to keep; the error says no more than that.
    std::free(xcb_request_check(connection, cookie));
}

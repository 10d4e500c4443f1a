#include "windowposition.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace windowposition {
namespace {

template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Tells the window where it stands, as a window manager does when it moves a
// window without resizing it: a ConfigureNotify sent by a client, whose
// position Qt takes as given. Qt's placement stays its own (a later show is
// placed by the window manager as before).
void announce(xcb_connection_t *connection, const xcb_get_geometry_reply_t &geometry, xcb_window_t window,
              const QPoint &at)
{
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = window;
    notice.window = window;
    notice.above_sibling = XCB_NONE;
    notice.x = int16_t(at.x());
    notice.y = int16_t(at.y());
    notice.width = geometry.width;
    notice.height = geometry.height;
    notice.border_width = geometry.border_width;
    // The server sends 32 bytes whatever the event.
    char event[32] = {};
    std::memcpy(event, &notice, sizeof notice);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event);
    xcb_flush(connection);
}

class PositionCheck : public QObject
{
public:
    explicit PositionCheck(xcb_connection_t *connection, QObject *parent)
        : QObject(parent)
        , connection_(connection)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            if (auto *window = qobject_cast<QWindow *>(watched); window && window->isTopLevel())
                check(window);
        return QObject::eventFilter(watched, event);
    }

private:
    void check(QWindow *window) const
    {
        // On a scaled screen Qt and the server count in different units: left alone.
        if (!window->handle() || !window->isExposed() || window->devicePixelRatio() != 1.0)
            return;
        const auto id = xcb_window_t(window->winId());
        const ReplyPointer<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr), &std::free);
        if (!geometry)
            return;
        const ReplyPointer<xcb_translate_coordinates_reply_t> corner(
            xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, id, geometry->root, 0, 0),
                                            nullptr),
            &std::free);
        if (!corner)
            return;
        const QPoint actual(corner->dst_x, corner->dst_y);
        if (actual != window->position())
            announce(connection_, *geometry, id, actual);
    }

    xcb_connection_t *connection_;
};

} // namespace

void keepTrue()
{
    static bool installed = false;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (installed || !x11 || !x11->connection())
        return;
    installed = true;
    qGuiApp->installEventFilter(new PositionCheck(x11->connection(), qGuiApp));
}

} // namespace windowposition

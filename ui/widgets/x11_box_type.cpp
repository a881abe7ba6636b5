/*
 * Rewrites the window type property of a box at each show, after asking the X server which window
 * manager runs. The check goes from the root's property to the window it names, then to that
 * window's name; an answer missing on the way leaves the box's type alone. Nothing is cached, so
 * each show asks again.
 */
#include "ui/widgets/x11_box_type.h"

#include "ui/widgets/x11_connection.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstring>

namespace {

// The value of a window's property, empty when it has none.
QByteArray windowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                          xcb_atom_t type)
{
    // The length counts 32-bit units: 64 reads at most 256 bytes, and a longer value comes back
    // cut.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr);
    QByteArray value;
    if (reply)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

// The window manager names itself on the window that the root's _NET_SUPPORTING_WM_CHECK gives.
bool underOpenbox(xcb_connection_t* connection, xcb_window_t root)
{
    const auto [check, name, utf8] =
        internAtoms<3>(connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"});
    const QByteArray checkWindow = windowProperty(connection, root, check, XCB_ATOM_WINDOW);
    // A missing property comes back empty: 0 bytes against the 4 of a window id, so the copy below
    // never reads past the data.
    if (checkWindow.size() != sizeof(xcb_window_t))
        return false;
    xcb_window_t wm = XCB_WINDOW_NONE;
    std::memcpy(&wm, checkWindow.constData(), sizeof wm);
    return windowProperty(connection, wm, name, utf8) == "Openbox";
}

class BoxTypeUnderOpenbox : public QObject {
public:
    using QObject::QObject;

protected:
    // Sent once the box's X window exists and before it is mapped, when the window manager reads
    // its type.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            markAsToolbar(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void markAsToolbar(QWidget& box)
    {
        xcb_connection_t* connection = x11Connection();
        const QWindow* handle = box.windowHandle();
        if (!connection || !handle || !handle->handle())
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (!screen || !underOpenbox(connection, screen->root))
            return;
        const auto [type, toolbar] =
            internAtoms<2>(connection, {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLBAR"});
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                            static_cast<xcb_window_t>(handle->winId()), type, XCB_ATOM_ATOM, 32, 1,
                            &toolbar);
        // Sent on the toolkit's own connection, so the server handles it before a map request that
        // follows there.
        xcb_flush(connection);
    }
};

}  // namespace

void keepCloseBoxOnlyUnderOpenbox(QWidget& box)
{
    // The box is the filter's parent and deletes it; a second call would add a second filter
    // repeating the work.
    box.installEventFilter(new BoxTypeUnderOpenbox(&box));
}

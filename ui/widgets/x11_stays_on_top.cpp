/*
 * Sends the window manager a state request as a client message to the root window, leaving the
 * property itself to it. True means the request was sent, not that it was granted: no answer is
 * read.
 */
#include "ui/widgets/x11_stays_on_top.h"

#include "ui/widgets/x11_connection.h"

#include <QWindow>

#include <cstdlib>

namespace {

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    return root;
}

}  // namespace

bool askX11StaysOnTop(const QWindow& window, bool on)
{
    xcb_connection_t* connection = x11Connection();
    // The platform window is checked before winId is called, which would create one.
    if (!connection || !window.handle())
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    const auto [state, above] =
        internAtoms<2>(connection, {"_NET_WM_STATE", "_NET_WM_STATE_ABOVE"});
    message.type = state;
    message.data.data32[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE
    message.data.data32[1] = above;
    message.data.data32[3] = 1;  // sent by an application
    // The event reaches the clients that selected either mask on the root; the window manager is
    // the one holding the redirect.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

#include "ui/desktop/notification_area_probe.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusServiceWatcher>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

xcb_connection_t* xConnection()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_intern_atom_cookie_t internAtom(xcb_connection_t* connection, const char* name)
{
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

std::uint32_t atomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const std::uint32_t value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

}  // namespace

DesktopNotificationAreaProbe::DesktopNotificationAreaProbe(QObject* parent)
    : NotificationAreaProbe(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        auto* watcher = new QDBusServiceWatcher(watcherService, bus,
                                                QDBusServiceWatcher::WatchForRegistration
                                                    | QDBusServiceWatcher::WatchForUnregistration,
                                                this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this,
                &NotificationAreaProbe::changed);
        connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this,
                &NotificationAreaProbe::changed);
        // A watcher may come before the host that shows its items.
        bus.connect(watcherService, watcherPath, watcherService,
                    QStringLiteral("StatusNotifierHostRegistered"), this, SIGNAL(changed()));
    }
    if (xcb_connection_t* connection = xConnection()) {
        // Both asked before either answer is read: one round trip to the X server, not two.
        const auto manager = internAtom(connection, "MANAGER");
        const auto tray = internAtom(connection, "_NET_SYSTEM_TRAY_S0");  // the default screen's
        managerAtom_ = atomOf(connection, manager);
        trayAtom_ = atomOf(connection, tray);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

DesktopNotificationAreaProbe::~DesktopNotificationAreaProbe()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// The same question the toolkit asks before it makes a StatusNotifierItem rather than an XEmbed
// icon.
bool DesktopNotificationAreaProbe::hasStatusNotifierHost() const
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(watcherService))
        return false;
    const QDBusInterface watcher(watcherService, watcherPath, watcherService, bus);
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

bool DesktopNotificationAreaProbe::hasXEmbedTray() const
{
    xcb_connection_t* connection = xConnection();
    if (!connection || trayAtom_ == 0)
        return false;
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, trayAtom_), nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

bool DesktopNotificationAreaProbe::nativeEventFilter(const QByteArray& eventType, void* message,
                                                     qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type == managerAtom_ && client->format == 32 && client->data.data32[1] == trayAtom_)
        QMetaObject::invokeMethod(this, &NotificationAreaProbe::changed, Qt::QueuedConnection);
    return false;
}

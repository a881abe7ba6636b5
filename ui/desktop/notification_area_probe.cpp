#include "ui/desktop/notification_area_probe.h"

#include "ui/widgets/x11_connection.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusServiceWatcher>

#include <cstdlib>

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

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
    if (xcb_connection_t* connection = x11Connection()) {
        // The tray's selection is the default screen's.
        const auto [manager, tray] = internAtoms<2>(connection, {"MANAGER", "_NET_SYSTEM_TRAY_S0"});
        managerAtom_ = manager;
        trayAtom_ = tray;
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
    xcb_connection_t* connection = x11Connection();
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

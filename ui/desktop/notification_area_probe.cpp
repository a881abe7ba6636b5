#include "ui/desktop/notification_area_probe.h"

#include "ui/widgets/x11_connection.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusServiceWatcher>

#include <algorithm>
#include <cstdlib>

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
// A host owns a name of its own beside its registration with the watcher: plasmashell's is
// "org.kde.StatusNotifierHost-<pid>", other hosts may take the freedesktop.org form.
const QStringList hostNamePrefixes = {QStringLiteral("org.kde.StatusNotifierHost-"),
                                      QStringLiteral("org.freedesktop.StatusNotifierHost-")};

bool isHostName(const QString& name)
{
    return std::any_of(hostNamePrefixes.begin(), hostNamePrefixes.end(),
                       [&](const QString& prefix) { return name.startsWith(prefix); });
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
        // A watcher that comes or goes tells the truth anew.
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
            hostNameLost_ = false;
            emit changed();
        });
        connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
            hostNameLost_ = false;
            emit changed();
        });
        // Each name in the namespaces of the hosts' names: one match rule each, no query at start.
        auto* hosts = new QDBusServiceWatcher(QStringLiteral("org.kde*"), bus,
                                              QDBusServiceWatcher::WatchForRegistration
                                                  | QDBusServiceWatcher::WatchForUnregistration,
                                              this);
        hosts->addWatchedService(QStringLiteral("org.freedesktop*"));
        connect(hosts, &QDBusServiceWatcher::serviceRegistered, this,
                [this](const QString& name) { busNameChanged(name, true); });
        connect(hosts, &QDBusServiceWatcher::serviceUnregistered, this,
                [this](const QString& name) { busNameChanged(name, false); });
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
    // The application object may be gone first. Removing a filter that was never installed does
    // nothing.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void DesktopNotificationAreaProbe::busNameChanged(const QString& name, bool registered)
{
    if (!isHostName(name))
        return;
    if (registered) {
        hostNameLost_ = false;
    } else {
        // Asked only when a host's name goes: another host may still be there.
        const QStringList names =
            QDBusConnection::sessionBus().interface()->registeredServiceNames().value();
        hostNameLost_ = std::none_of(names.begin(), names.end(), isHostName);
    }
    emit changed();
}

// The same question the toolkit asks before it makes a StatusNotifierItem rather than an XEmbed
// icon, unless the host's own name is known to have gone.
bool DesktopNotificationAreaProbe::hasStatusNotifierHost() const
{
    if (hostNameLost_)
        return false;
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
    // The top bit marks an event sent by another client, as this announcement is: 161 & 0x7f gives
    // 33, XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // Word 1 names the selection taken, so other managers' announcements are passed over. Queued,
    // so that receivers query the server after this event is dealt with.
    if (client->type == managerAtom_ && client->format == 32 && client->data.data32[1] == trayAtom_)
        QMetaObject::invokeMethod(this, &NotificationAreaProbe::changed, Qt::QueuedConnection);
    return false;
}

#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

// Which notification areas the desktop offers now: a StatusNotifierItem host on the session bus
// (Plasma, GNOME's AppIndicator extension) or an XEmbed tray on the X screen. It answers the way
// the toolkit decides which kind of icon to make, so that the two always agree.
// Not QSystemTrayIcon::isSystemTrayAvailable(): it tells neither which kind of area there is nor
// when one comes or goes.
class NotificationAreaProbe : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool hasStatusNotifierHost() const = 0;
    virtual bool hasXEmbedTray() const = 0;

signals:
    // Either answer may have changed: an area came or went.
    void changed();
};

// The probe of the running desktop: the session bus and the X server of the application.
class DesktopNotificationAreaProbe : public NotificationAreaProbe,
                                     private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit DesktopNotificationAreaProbe(QObject* parent = nullptr);
    ~DesktopNotificationAreaProbe() override;

    bool hasStatusNotifierHost() const override;
    bool hasXEmbedTray() const override;

private:
    // An XEmbed tray announces itself to the X screen (a "MANAGER" client message).
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // A bus name of the namespaces hosts take theirs in came or went.
    void busNameChanged(const QString& name, bool registered);

    // The last host's own bus name has gone while the watcher stayed: Plasma's watcher goes on
    // saying a host is registered after plasmashell ends, and says nothing.
    bool hostNameLost_ = false;

    std::uint32_t managerAtom_ = 0;
    std::uint32_t trayAtom_ = 0;
};

#pragma once
#include "ui/window/notification_area.h"

class NotificationAreaProbe;
class QAction;
class QMenu;
class QSystemTrayIcon;

// The notification-area icon with its menu: "&Voir Tarvelle" (default, bold) and "&Fermer".
// The toolkit settles once per icon whether it is a StatusNotifierItem (when a host is on the
// session bus) or an XEmbed icon, so without any area at start the icon is made only when one
// appears: a host that comes later gets it too. On a StatusNotifierItem host the click (Activate)
// shows the window, as such hosts deliver no double-click, and so does the middle button
// (SecondaryActivate); when that host goes away, areaLost().
class TrayIcon : public NotificationArea {
    Q_OBJECT
public:
    // Takes `probe` over; without one, the running desktop's.
    explicit TrayIcon(QObject* parent = nullptr, NotificationAreaProbe* probe = nullptr);
    ~TrayIcon() override;

    bool isAvailable() const override;
    void setEntriesEnabled(bool enabled) override;
    void remove() override;

private:
    void areaChanged();
    // Makes the icon, of the kind the toolkit settles on now, when the desktop has an area for it.
    void makeIconInAnArea();

    NotificationAreaProbe* probe_;
    QMenu* menu_;
    QAction* showAction_;  // the entries belong to the icon, the menu only shows them
    QAction* quitAction_;
    QSystemTrayIcon* icon_ = nullptr;  // nothing until a notification area has been there
    bool statusNotifierItem_ = false;  // the kind of icon_, settled when it was made
    bool removed_ = false;
};

#pragma once
#include "notification_area.h"

class QAction;
class QMenu;
class QSystemTrayIcon;

// The notification-area icon with its menu: "&Voir Tarvelle" (default, bold) and "&Fermer". Shown
// even when the desktop has no notification area yet: it docks itself once one appears.
class TrayIcon : public NotificationArea {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    QAction* mnuAffiReg() const { return mnuAffiReg_; }
    QAction* mnuQuitter() const { return mnuQuitter_; }
    QMenu* popupMenu1() const { return popupMenu1_; }

    bool isAvailable() const override;
    void setEntriesEnabled(bool enabled) override;
    void remove() override;

private:
    QSystemTrayIcon* icon_;
    QMenu* popupMenu1_;
    QAction* mnuAffiReg_;
    QAction* mnuQuitter_;
};

#pragma once
#include "ui/desktop/tray_icon.h"

#include <QAction>
#include <QSystemTrayIcon>

// The parts of the notification-area icon that the tests look at, found among its children by
// kind and historical name. The menu itself is the system icon's context menu.
inline QSystemTrayIcon* systemIconOf(const TrayIcon& tray)
{
    return tray.findChild<QSystemTrayIcon*>();  // nothing until a notification area has been there
}

inline QAction* showEntryOf(const TrayIcon& tray)
{
    return tray.findChild<QAction*>(QStringLiteral("MnuAffiReg"));
}

inline QAction* quitEntryOf(const TrayIcon& tray)
{
    return tray.findChild<QAction*>(QStringLiteral("MnuQuitter"));
}

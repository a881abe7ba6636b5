#pragma once
#include <QObject>

// What the main window needs of its notification-area icon. The start-up gives it the desktop's
// own; tests stand in for the desktop's notification area.
class NotificationArea : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True while the desktop has a notification area that can hold the icon; it may come later.
    virtual bool isAvailable() const = 0;
    // Both menu entries enabled or disabled together, around a modal interaction.
    virtual void setEntriesEnabled(bool enabled) = 0;
    // Takes the icon out of the notification area at once.
    virtual void remove() = 0;

signals:
    // The default entry, a double-click on the icon, or the click of a StatusNotifierItem host.
    void showRequested();
    // The "&Fermer" entry.
    void quitRequested();
    // The notification area that held the icon has gone: a hidden window is out of reach now.
    void areaLost();
};

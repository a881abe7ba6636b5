#pragma once
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// The local socket name of the program running with this settings file, for the current user.
QString singleInstanceName(const QString& settingsPath);

// One running program per settings file: a second launch asks the first to show its window and
// ends, since two instances would overwrite each other's settings.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& settingsPath, QObject* parent = nullptr);

    // True when another instance answered and was asked to show its window; it is tried again for
    // `waitMs` while that instance may still be getting ready to listen.
    bool notifyRunningInstance(int waitMs = 0);
    // Takes the name and listens for later launches; a stale socket or lock left by a crash is
    // replaced. False when another instance holds the name, or when listening failed.
    bool listen();

signals:
    void showRequested();

private:
    QString name_;
    QLockFile lock_;
    QLocalServer* server_ = nullptr;
};

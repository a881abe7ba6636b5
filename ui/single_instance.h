#pragma once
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

    // True when another instance answered and was asked to show its window.
    bool notifyRunningInstance();
    // Starts listening for later launches; a stale socket left by a crash is removed first.
    bool listen();

signals:
    void showRequested();

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

#pragma once
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QDeadlineTimer;
class QLocalServer;

// The first of two folders that is private to the user (a folder of the user's own, mode 0700,
// not a link): `systemFolder` when it already is one, else `fallback`, made when missing. Empty
// when neither is: a folder someone else made, or one others may enter, is never used.
QString privateFolder(const QString& systemFolder, const QString& fallback);

// Where the instance names of the current user go: the folder the login manager keeps for the
// user alone (/run/user/<uid>), else /tmp/tarvelle-<uid>. Neither comes from the environment, so
// every launch of the user with one settings file finds the same names.
QString instanceFolder();

// The socket of the instance for the settings file `settingsPath` in `folder`. A hash keeps the
// name short and free of "/" whatever the path. Empty without a folder.
QString instanceSocketPath(const QString& settingsPath, const QString& folder);
// The lock beside the socket at `socketPath`, with ".lock" added. Empty without a socket.
QString instanceLockPath(const QString& socketPath);

// One running program per settings file: a second launch asks the first to show its window and
// ends, since two instances would overwrite each other's settings. The socket and the lock live in
// a folder private to the user, named after the settings file.
// Not QLockFile: it writes and syncs its file at every start and judges a dead holder by its pid.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome : std::uint8_t {
        HandedOver,  // a running instance took the show request: this launch ends
        Running,     // this launch holds the names and listens
        Unguarded,   // no private folder, or a holder that neither answers nor ends
    };

    SingleInstance(const QString& settingsPath, const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Asks a running instance to show its window, or takes the names. A holder of the lock that
    // does not answer is waited for up to `waitMs`: a start not yet listening, or an instance
    // ending.
    Outcome start(int waitMs);

    // Whether a show request is taken; an instance that is ending refuses, so that the launch waits
    // for it to end and starts afresh. Everything is taken when unset.
    void setAccepting(std::function<bool()> accepting) { accepting_ = std::move(accepting); }
    // Answers no more requests: for an instance that is ending.
    void stopListening();

signals:
    // Queued after the request was answered, so a modal box it opens holds up no launch.
    void showRequested();

private:
    bool askRunningInstance(const QDeadlineTimer& deadline);
    bool tryLock();
    bool listen();

    QString socketPath_;
    QString lockPath_;
    int lockFd_ = -1;  // holds the lock while open; the kernel lets go when the process ends
    QLocalServer* server_ = nullptr;
    std::function<bool()> accepting_;
};

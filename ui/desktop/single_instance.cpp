#include "ui/desktop/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int retryDelayMs = 50;
const QByteArray showCommand = QByteArrayLiteral("show\n");
const QByteArray shownReply = QByteArrayLiteral("shown\n");

bool isPrivateFolder(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
           && (st.st_mode & 077) == 0;
}

// A name in the folder is only trusted when it is the user's own: a socket for a request, a file
// for the lock.
bool isOwnedBy(const QString& path, bool socket)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    return ::lstat(native.constData(), &st) == 0 && st.st_uid == ::geteuid()
           && (socket ? S_ISSOCK(st.st_mode) : S_ISREG(st.st_mode));
}

}  // namespace

QString privateFolder(const QString& systemFolder, const QString& fallback)
{
    if (isPrivateFolder(QFile::encodeName(systemFolder)))
        return systemFolder;
    const QByteArray native = QFile::encodeName(fallback);
    ::mkdir(native.constData(), 0700);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    // Our own folder left open to others (by an old umask) is closed before use.
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return {};
    return isPrivateFolder(native) ? fallback : QString();
}

QString instanceFolder()
{
    const QString uid = QString::number(::geteuid());
    return privateFolder(QStringLiteral("/run/user/") + uid,
                         QStringLiteral("/tmp/tarvelle-") + uid);
}

QString instanceSocketPath(const QString& settingsPath, const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return folder + u'/'
           + QString::fromLatin1(
               QCryptographicHash::hash(settingsPath.toUtf8(), QCryptographicHash::Sha256)
                   .toHex()
                   .left(16));
}

SingleInstance::SingleInstance(const QString& settingsPath, const QString& folder, QObject* parent)
    : QObject(parent),
      socketPath_(instanceSocketPath(settingsPath, folder)),
      lock_(socketPath_.isEmpty() ? QString() : socketPath_ + QStringLiteral(".lock"))
{
    // Only a lock whose process is gone is stale, however long its holder has been running.
    lock_.setStaleLockTime(0);
}

SingleInstance::Outcome SingleInstance::start(int waitMs)
{
    if (socketPath_.isEmpty())
        return Outcome::Unguarded;
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (askRunningInstance(deadline))
            return Outcome::HandedOver;
        // A lock that is not ours is never taken for one: it goes, and a lock of our own is made.
        if (QFile::exists(lockPath()) && !isOwnedBy(lockPath(), false))
            QFile::remove(lockPath());
        if (lock_.tryLock(0))
            return listen() ? Outcome::Running : Outcome::Unguarded;
        if (deadline.hasExpired())
            return Outcome::Unguarded;
        QThread::msleep(retryDelayMs);
    }
}

bool SingleInstance::askRunningInstance(const QDeadlineTimer& deadline)
{
    if (!isOwnedBy(socketPath_, true))
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(showCommand);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    // Only an answer counts: an instance that is ending closes the connection without one.
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(int(deadline.remainingTime())))
        reply += socket.readAll();
    return reply == shownReply;
}

bool SingleInstance::listen()
{
    // The lock is ours, so a socket left in the folder belongs to an instance that crashed.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_))
        return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (!client->readAll().contains(showCommand))
                    return;
                if (server_ && server_->isListening() && (!accepting_ || accepting_())) {
                    client->write(shownReply);
                    client->flush();
                    QTimer::singleShot(0, this, &SingleInstance::showRequested);
                }
                client->disconnectFromServer();
            });
        }
    });
    return true;
}

void SingleInstance::stopListening()
{
    if (server_)
        server_->close();
}

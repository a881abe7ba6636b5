#include "ui/desktop/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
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

QString instanceLockPath(const QString& socketPath)
{
    return socketPath.isEmpty() ? QString() : socketPath + QStringLiteral(".lock");
}

SingleInstance::SingleInstance(const QString& settingsPath, const QString& folder, QObject* parent)
    : QObject(parent),
      socketPath_(instanceSocketPath(settingsPath, folder)),
      lockPath_(instanceLockPath(socketPath_))
{
}

SingleInstance::~SingleInstance()
{
    // The file stays: removed, it could let a launch that has it open lock a name nobody else sees.
    if (lockFd_ >= 0)
        ::close(lockFd_);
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
        if (QFile::exists(lockPath_) && !isOwnedBy(lockPath_, false))
            QFile::remove(lockPath_);
        if (tryLock())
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

// A lock of the kernel's on the file, rather than a file whose existence is the lock: nothing is
// written, so nothing waits for the disk at start, and the lock of a process that ended, however
// it ended, is free at once.
bool SingleInstance::tryLock()
{
    const QByteArray path = QFile::encodeName(lockPath_);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    struct stat named {};
    // A file removed (by a lock of another kind) or replaced while this one was being locked is
    // not the one the name leads to: the next attempt opens that one.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
        || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::lstat(path.constData(), &named) != 0
        || named.st_dev != st.st_dev || named.st_ino != st.st_ino) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

bool SingleInstance::listen()
{
    // The lock is ours, so a socket left in the folder belongs to an instance that crashed.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    // The folder, the user's alone, keeps others from the socket. The toolkit's own restriction
    // would make the socket in a folder of its own, change its mode and move it in place: four
    // more writes to the disk at every start.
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

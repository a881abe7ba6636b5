#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace {

constexpr int connectTimeoutMs = 500;
constexpr int retryDelayMs = 50;
const QByteArray showCommand = QByteArrayLiteral("show\n");

}  // namespace

QString singleInstanceName(const QString& settingsPath)
{
    // A hash keeps the name short and free of "/" whatever the path.
    const QByteArray hash = QCryptographicHash::hash(settingsPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("tarvelle-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::SingleInstance(const QString& settingsPath, QObject* parent)
    : QObject(parent), name_(singleInstanceName(settingsPath)), lock_(QDir::temp().filePath(name_ + QStringLiteral(".lock")))
{
    // Only a lock whose process is gone is stale, however long its holder has been running.
    lock_.setStaleLockTime(0);
}

bool SingleInstance::notifyRunningInstance(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(name_);
        if (socket.waitForConnected(connectTimeoutMs))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(retryDelayMs);
    }
    socket.write(showCommand);
    socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    // Of two starts that both found nobody answering, only the one that holds the lock listens.
    if (!lock_.tryLock(0))
        return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->readAll().contains(showCommand))
                    emit showRequested();
            });
        }
    });
    return true;
}

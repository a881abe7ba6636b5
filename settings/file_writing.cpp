#include "file_writing.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

WriteResult failure(const QString& path, const QString& reason) { return {false, path, reason}; }

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A writable file in a folder where no temporary file can be made.
bool onlyFileWritable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QByteArray file = QFile::encodeName(info.canonicalFilePath());
    const QByteArray folder = QFile::encodeName(QFileInfo(info.canonicalFilePath()).absolutePath());
    return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) != 0;
}

// The new bytes go over the old ones before the file is cut to length, never after an emptying
// truncation: a crash in between leaves the new text followed at worst by a stale tail, whose
// duplicate keys lose to the new ones, rather than an empty file.
WriteResult writeInPlace(const QString& path, const QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return failure(path, systemReason());
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd, bytes.constData() + done, std::size_t(bytes.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const QString reason = systemReason();
            ::close(fd);
            return failure(path, reason);
        }
        done += written;
    }
    if (::ftruncate(fd, bytes.size()) != 0 || ::fsync(fd) != 0) {
        const QString reason = systemReason();
        ::close(fd);
        return failure(path, reason);
    }
    if (::close(fd) != 0)
        return failure(path, systemReason());
    return {true, path, {}};
}

}  // namespace

WriteResult replaceFileContent(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (onlyFileWritable(path))
            return writeInPlace(path, bytes);
        return failure(path, file.errorString());
    }
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failure(path, file.errorString());
    return {true, path, {}};
}

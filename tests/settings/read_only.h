#pragma once
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes a file or a folder unwritable for this process while the object lives. Permission bits do
// not stop root, so as root it sets the immutable attribute instead; `reason` says why neither
// could be done.
class ReadOnlyGuard {
public:
    explicit ReadOnlyGuard(const QString& path) : path_(QFile::encodeName(path))
    {
        if (::geteuid() != 0) {
            struct stat st {};
            if (::stat(path_.constData(), &st) == 0 && ::chmod(path_.constData(), st.st_mode & 0555) == 0) {
                mode_ = st.st_mode;
                active_ = true;
            } else {
                reason = QStringLiteral("cannot change the permission bits");
            }
            return;
        }
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            active_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
        if (!active_)
            reason = QStringLiteral("running as root on a file system or in a container that refuses "
                                    "the immutable attribute");
    }

    ~ReadOnlyGuard()
    {
        if (!active_)
            return;
        if (::geteuid() != 0) {
            ::chmod(path_.constData(), mode_);
            return;
        }
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }

    ReadOnlyGuard(const ReadOnlyGuard&) = delete;
    ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;

    bool active() const { return active_; }
    QString reason;

private:
    QByteArray path_;
    mode_t mode_ = 0;
    bool active_ = false;
};

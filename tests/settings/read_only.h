#pragma once
#include "tests/common/immutable_file.h"

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

// Makes a file or a folder unwritable for this process while the object lives. Permission bits do
// not stop root, so as root it sets the immutable attribute instead; `reason` says why neither
// could be done.
class ReadOnlyGuard {
public:
    explicit ReadOnlyGuard(const QString& path) : path_(QFile::encodeName(path))
    {
        if (::geteuid() == 0) {
            immutable_.emplace(path_.toStdString());
            active_ = immutable_->active();
            if (!active_)
                reason = QStringLiteral(
                    "running as root on a file system or in a container that refuses "
                    "the immutable attribute");
            return;
        }
        struct stat st {};
        if (::stat(path_.constData(), &st) == 0
            && ::chmod(path_.constData(), st.st_mode & 0555) == 0) {
            mode_ = st.st_mode;
            active_ = true;
        } else {
            reason = QStringLiteral("cannot change the permission bits");
        }
    }

    // The immutable attribute, when set, goes with its own object.
    ~ReadOnlyGuard()
    {
        if (active_ && !immutable_)
            ::chmod(path_.constData(), mode_);
    }

    ReadOnlyGuard(const ReadOnlyGuard&) = delete;
    ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;

    bool active() const { return active_; }
    QString reason;

private:
    QByteArray path_;
    std::optional<ImmutableFile> immutable_;
    mode_t mode_ = 0;
    bool active_ = false;
};

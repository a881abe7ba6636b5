#include "settings/file_writing.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A save's temporary file is "<name>.tmp-" and six letters or digits.
constexpr QLatin1StringView temporaryInfix(".tmp-");
constexpr qsizetype temporarySuffixLength = 6;
constexpr QLatin1StringView
    suffixCharacters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

WriteResult failure(const QString& path, int error)
{
    return {false, path, QString::fromLocal8Bit(std::strerror(error)), false};
}

WriteResult success(const QString& path)
{
    return {true, path, {}, false};
}

// Closes its descriptor when it goes, unless closed before; keeps errno as it was.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        const int saved = errno;
        if (fd_ >= 0)
            ::close(fd_);
        errno = saved;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // A close can report a write error of its own; it is checked like any write.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Every byte is written, short writes retried; false with errno set on the first failure.
bool writeAll(int fd, QByteArrayView bytes, off_t offset)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, data, std::size_t(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        left -= written;
        offset += written;
    }
    return true;
}

bool readAll(int fd, QByteArray& bytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    bytes.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(fd, bytes.data() + done, std::size_t(bytes.size() - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return true;
}

bool syncData(int fd)
{
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

QString randomSuffix()
{
    QString suffix(temporarySuffixLength, Qt::Uninitialized);
    for (QChar& c : suffix)
        c = suffixCharacters[QRandomGenerator::global()->bounded(int(suffixCharacters.size()))];
    return suffix;
}

// Leftovers of saves killed before their rename, recognised by name, kind and owner: a file of
// another user, or anything but a plain file, is never ours to remove.
void removeLeftovers(const QString& folder, const QString& name)
{
    const QByteArray nativeFolder = QFile::encodeName(folder);
    DIR* dir = ::opendir(nativeFolder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryFileOf(QFile::decodeName(entry->d_name), name))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Makes a missing folder and the missing ones above it, private to the user as configuration
// folders are; false with errno set when one cannot be made.
bool makeMissingFolders(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0 || errno != ENOENT)
        return true;  // an existing folder, or one that cannot be looked at: the create reports it
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder && !makeMissingFolders(parent))
        return false;
    return ::mkdir(native.constData(), S_IRWXU) == 0 || errno == EEXIST;
}

// A new, empty temporary file beside the target; its path is returned through `created`.
int createTemporary(const QString& folder, const QString& name, mode_t mode, QByteArray& created)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = QFile::encodeName(folder + u'/' + name + temporaryInfix + randomSuffix());
        const int fd = ::open(created.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Written in place, for a writable file in a folder where no new file can be made. This cannot
// be atomic; it is as safe as such a folder allows. The space the longer text needs is reserved
// before any byte changes, so that a full disk fails with the old text untouched. The new text
// goes over the old one in a single write, padded with line ends to the old length when it is
// shorter, and is synced before the file is cut: a kill in between leaves the new text followed by
// blank lines, which read as nothing. A failed write or sync puts the old bytes back.
WriteResult writeInPlace(const QString& path, const QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    Descriptor fd(::open(native.constData(), O_RDWR | O_CLOEXEC));
    if (!fd.valid())
        return failure(path, errno);
    QByteArray old;
    if (!readAll(fd.get(), old))
        return failure(path, errno);

    if (bytes.size() > old.size()
        && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS)
        return failure(path, errno);

    QByteArray padded = bytes;
    if (padded.size() < old.size())
        padded.append(old.size() - padded.size(), '\n');
    const bool written = writeAll(fd.get(), padded, 0) && syncData(fd.get())
                         && ::ftruncate(fd.get(), off_t(bytes.size())) == 0 && syncData(fd.get());
    if (!written) {
        const int error = errno;
        if (writeAll(fd.get(), old, 0) && ::ftruncate(fd.get(), off_t(old.size())) == 0)
            syncData(fd.get());
        return failure(path, error);
    }
    if (!fd.close())
        return failure(path, errno);
    return success(path);
}

}  // namespace

bool isTemporaryFileOf(const QString& fileName, const QString& settingsName)
{
    const qsizetype prefix = settingsName.size() + temporaryInfix.size();
    if (fileName.size() != prefix + temporarySuffixLength || !fileName.startsWith(settingsName)
        || QStringView(fileName).sliced(settingsName.size(), temporaryInfix.size())
               != temporaryInfix)
        return false;
    for (const QChar c : QStringView(fileName).sliced(prefix)) {
        if (!suffixCharacters.contains(c))
            return false;
    }
    return true;
}

WriteResult replaceFileContent(const QString& path, const QByteArray& bytes)
{
    // A link is followed, so that the file it names gets the new text and the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    const QString name = targetInfo.fileName();
    const QByteArray nativeTarget = QFile::encodeName(target);

    struct stat existing {};
    const bool exists = ::stat(nativeTarget.constData(), &existing) == 0;
    if (!makeMissingFolders(folder))
        return failure(path, errno);
    removeLeftovers(folder, name);

    // A new file takes the usual mode less the umask; a replaced one keeps its own, set once the
    // temporary file is private to us.
    QByteArray temporary;
    Descriptor fd(createTemporary(folder, name, exists ? S_IRUSR | S_IWUSR : 0666, temporary));
    if (!fd.valid()) {
        const int error = errno;
        if (exists && S_ISREG(existing.st_mode)
            && (error == EACCES || error == EPERM || error == EROFS))
            return writeInPlace(target, bytes);
        return failure(path, error);
    }
    const auto discard = [&](int error) {
        ::unlink(temporary.constData());
        return failure(path, error);
    };
    if (exists) {
        // Another owner is kept where the system lets us (as root); otherwise the file becomes
        // ours.
        [[maybe_unused]] const int kept = ::fchown(fd.get(), existing.st_uid, existing.st_gid);
        if (::fchmod(fd.get(), existing.st_mode & 07777) != 0)
            return discard(errno);
    }
    if (!writeAll(fd.get(), bytes, 0) || !syncData(fd.get()) || !fd.close())
        return discard(errno);
    if (::rename(temporary.constData(), nativeTarget.constData()) != 0)
        return discard(errno);
    // The new name itself reaches the disk with the folder's sync; a folder that cannot be synced
    // (some file systems refuse) changes nothing about the file already in place.
    const Descriptor folderFd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.valid())
        ::fsync(folderFd.get());
    return success(path);
}

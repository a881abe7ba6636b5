#include "settings/file_writing.h"

#include "conversion/locale_charset.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace {

// A save's temporary file is "<name>.tmp-" and six letters or digits.
constexpr QLatin1StringView temporaryInfix(".tmp-");
constexpr qsizetype temporarySuffixLength = 6;
constexpr QLatin1StringView
    suffixCharacters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

WriteResult failure(const QString& path, int error)
{
    return {false, path, fromProcessCharset(std::strerror(error)), false};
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

// Whether a file name is one of the temporary files a save of `settingsName` makes.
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

// A line end in the text's encoding: UTF-16 (told by its byte-order mark) or eight-bit.
QByteArrayView lineEndOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QByteArrayView("\n\0", 2);
    if (bytes.startsWith("\xFE\xFF"))
        return QByteArrayView("\0\n", 2);
    return QByteArrayView("\n", 1);
}

// Written in place: for a writable file in a folder where no new file can be made, or one whose
// owner, group, extended attributes or several names a new file could not keep. This cannot be
// atomic; it is as safe as the file allows. The space the longer text needs is reserved before any
// byte changes, so that a full disk fails with the old text untouched. The new text goes over the
// old one in a single write, padded with line ends to the old length when it is shorter, and is
// synced before the file is cut: a kill in between leaves the new text followed by blank lines,
// which read as nothing. A failed write or sync puts the old bytes back. The file keeps its inode,
// so everything about it but its text stays as it was.
WriteResult writeInPlace(const QString& path, Descriptor& fd, const QByteArray& bytes)
{
    QByteArray old;
    if (!readAll(fd.get(), old))
        return failure(path, errno);

    if (bytes.size() > old.size()
        && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS)
        return failure(path, errno);

    QByteArray padded = bytes;
    const QByteArrayView lineEnd = lineEndOf(bytes);
    while (padded.size() < old.size())
        padded.append(lineEnd);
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

// The names of a file's extended attributes (its access-control list among them); nullopt when
// they cannot be listed.
std::optional<std::vector<QByteArray>> attributeNames(int fd)
{
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<QByteArray>{}) : std::nullopt;
        QByteArray list(size, Qt::Uninitialized);
        const ssize_t got = ::flistxattr(fd, list.data(), std::size_t(list.size()));
        if (got < 0 && errno == ERANGE)
            continue;  // an attribute was added in between
        if (got < 0)
            return std::nullopt;
        std::vector<QByteArray> names;
        for (const QByteArray& name : list.first(got).split('\0')) {
            if (!name.isEmpty())
                names.push_back(name);
        }
        return names;
    }
}

std::optional<QByteArray> attributeValue(int fd, const QByteArray& name)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t got = ::fgetxattr(fd, name.constData(), value.data(), std::size_t(size));
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return std::nullopt;
        value.truncate(got);
        return value;
    }
}

// Gives the new file the old one's extended attributes, its access-control list included, and
// drops those it took from its folder (a default list). False when one could not be set: the new
// file would not be what the old one was.
bool copyAttributes(int from, int to)
{
    const auto wanted = attributeNames(from);
    const auto present = attributeNames(to);
    if (!wanted || !present)
        return false;
    for (const QByteArray& name : *present) {
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end()
            && ::fremovexattr(to, name.constData()) != 0)
            return false;
    }
    for (const QByteArray& name : *wanted) {
        const auto value = attributeValue(from, name);
        if (!value
            || ::fsetxattr(to, name.constData(), value->constData(), std::size_t(value->size()), 0)
                   != 0)
            return false;
    }
    return true;
}

}  // namespace

QString fileBehindLinks(const QString& path)
{
    // At most as many links as the system itself follows.
    QString current = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    return current;
}

WriteResult replaceFileContent(const QString& path, const QByteArray& bytes)
{
    // A link is followed, so that the file it names gets the new text and the link stays; a failure
    // names that file.
    const QString target = fileBehindLinks(path);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    const QString name = targetInfo.fileName();
    const QByteArray nativeTarget = QFile::encodeName(target);

    // An existing file is opened for writing first: one whose permissions, access-control list or
    // attributes deny the user writing is never replaced nor changed, whatever the folder allows.
    Descriptor original(
        ::open(nativeTarget.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!original.valid() && errno != ENOENT)
        return failure(target, errno);
    struct stat existing {};
    const bool exists = original.valid();
    if (exists && ::fstat(original.get(), &existing) != 0)
        return failure(target, errno);
    if (exists && !S_ISREG(existing.st_mode))
        return failure(target, EINVAL);
    if (!exists && !makeMissingFolders(folder))
        return failure(target, errno);
    removeLeftovers(folder, name);

    // Only a file with one name, ours or one we may give back to its owner and group, can be
    // replaced by a new one without changing what it is; any other is written in place.
    if (exists && existing.st_nlink > 1)
        return writeInPlace(target, original, bytes);

    // A new file takes the usual mode less the umask; a replaced one keeps its own, set once the
    // temporary file is private to us.
    QByteArray temporary;
    Descriptor fd(createTemporary(folder, name, exists ? S_IRUSR | S_IWUSR : 0666, temporary));
    if (!fd.valid()) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM || error == EROFS))
            return writeInPlace(target, original, bytes);
        return failure(target, error);
    }
    const auto discard = [&](int error) {
        ::unlink(temporary.constData());
        return failure(target, error);
    };
    if (exists) {
        // Owner and group first: a change of owner clears the set-id bits the mode then gives back.
        const bool kept = ::fchown(fd.get(), existing.st_uid, existing.st_gid) == 0
                          && copyAttributes(original.get(), fd.get())
                          && ::fchmod(fd.get(), existing.st_mode & 07777) == 0;
        if (!kept) {
            ::unlink(temporary.constData());
            return writeInPlace(target, original, bytes);
        }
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
    return success(target);
}

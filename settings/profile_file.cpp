#include "settings/profile_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// The file's bytes, at most `limit` of them; nullopt when a read fails. The buffer is sized from
// what the file holds when opened, so a small file takes little memory; one byte more shows whether
// it has grown since, and reading then goes on in larger steps (a file of /proc says it holds
// nothing at all).
std::optional<QByteArray> readAtMost(QFile& file, qsizetype limit)
{
    QByteArray bytes;
    qsizetype step = qsizetype(std::min<qint64>(file.size(), limit - 1)) + 1;
    bytes.reserve(step);
    for (;;) {
        const qsizetype start = bytes.size();
        const qsizetype wanted = std::min(step, limit - start);
        bytes.resize(start + wanted);
        const qint64 got = file.read(bytes.data() + start, wanted);
        if (got < 0)
            return std::nullopt;
        bytes.resize(start + qsizetype(got));
        // A short read is the end of the file: QFile reads on until it has all it was asked for.
        if (got < wanted || bytes.size() == limit)
            return bytes;
        step = bytes.size();
    }
}

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path))
{
    const QFileInfo info(path_);
    existed_ = info.exists();
    if (!existed_)
        return;
    // Only a regular file is read: a pipe or a device would block or never end.
    QFile file(path_);
    // Unbuffered: the bytes go straight into the document's buffer, with no copy of their own.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        unreadable_ = info.isFile() ? file.errorString() : QStringLiteral("not a regular file");
        return;
    }
    // One byte past the limit tells a file that is too large from one that just fits.
    std::optional<QByteArray> bytes = readAtMost(file, ProfileDocument::maxBytes + 1);
    if (!bytes) {
        unreadable_ = file.errorString();
        return;
    }
    document_ = ProfileDocument(std::move(*bytes));
    tooLarge_ = !document_.isComplete();
    if (tooLarge_)
        unreadable_ = QStringLiteral("larger than %1 bytes").arg(ProfileDocument::maxBytes);
}

WriteResult ProfileFile::commit()
{
    if (!document_.isModified())
        return {true, path_, {}};
    // The box names the file itself, not a link to it.
    if (!unreadable_.isEmpty())
        return {false, fileBehindLinks(path_), unreadable_, tooLarge_};
    if (!document_.canWriteBack())
        return {false, fileBehindLinks(path_),
                QStringLiteral("in an encoding that cannot be written back"), false};
    const QByteArray bytes = document_.toBytes();
    WriteResult result = replaceFileContent(path_, bytes);
    if (result.ok) {
        document_ = ProfileDocument(bytes);
        existed_ = true;
    }
    return result;
}

#include "settings/profile_file.h"

#include <QFile>
#include <QFileInfo>

ProfileFile::ProfileFile(QString path) : path_(std::move(path))
{
    const QFileInfo info(path_);
    existed_ = info.exists();
    if (!existed_)
        return;
    // Only a regular file is read: a pipe or a device would block or never end.
    QFile file(path_);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        unreadable_ = info.isFile() ? file.errorString() : QStringLiteral("not a regular file");
        return;
    }
    document_ = ProfileDocument(file.read(ProfileDocument::maxBytes + 1));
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

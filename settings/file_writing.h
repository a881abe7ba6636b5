#pragma once
#include <QByteArray>
#include <QString>

// Not QSaveFile: it keeps no owner, group or ACL, ignores a failed sync and splits hard links.

// Outcome of writing a file; the path is kept for the caller's message.
struct WriteResult {
    bool ok = true;
    QString path;
    QString reason;  // why it failed, empty on success
    bool tooLarge =
        false;  // the file was over the size the program reads whole, so it was left alone
};

// Replaces a file's content in one step: the whole text goes into a temporary file beside it,
// every write checked, synced to disk and renamed over the file, so that a crash or a full disk
// leaves either the old or the new content. The new file keeps the old one's owner, group, mode and
// extended attributes (its access-control list among them). Temporary files that an earlier,
// killed save left behind are removed first. A file the user may not write is left as it is and
// reported. Where a new file could not be what the old one was (a folder that takes no new file,
// another owner or group, extended attributes it cannot take, a file with several names), the file
// is written in place instead (see writeInPlace in the source). A failure names the file behind any
// symbolic link. A missing folder is made first, private to the user (the user's configuration
// folder at a first save).
WriteResult replaceFileContent(const QString& path, const QByteArray& bytes);

// The file a path names once symbolic links are followed, whether or not that file exists.
QString fileBehindLinks(const QString& path);

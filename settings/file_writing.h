#pragma once
#include <QByteArray>
#include <QString>

// Outcome of writing a file; the path is kept for the caller's message.
struct WriteResult {
    bool ok = true;
    QString path;
    QString reason;  // why it failed, empty on success
};

// Replaces a file's content in one step: a temporary file beside it, flushed, synced to disk and
// renamed over it, so a crash leaves the old or the new content. When only the file, not its
// folder, is writable, the file is written in place instead (see writeInPlace).
WriteResult replaceFileContent(const QString& path, const QByteArray& bytes);

#pragma once
#include "settings/file_writing.h"
#include "settings/profile_document.h"

#include <QString>
#include <QStringView>

// One settings file, read once when constructed: its document to read, values set in memory, and
// commits that each write those set since the last one in one rewrite of the file. A missing or
// unreadable file reads as empty.
class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }
    // Whether the file existed when it was read.
    bool existed() const { return existed_; }
    // Whether it existed but could not be read whole (a folder, a pipe, no permission to read, a
    // read that failed, larger than ProfileDocument::maxBytes): its values then read as missing or
    // incomplete.
    bool unreadable() const { return !unreadable_.isEmpty(); }

    const ProfileDocument& document() const { return document_; }
    // Changes the text in memory only; see ProfileDocument::setValue.
    bool setValue(QStringView section, QStringView key, QStringView value)
    {
        return document_.setValue(section, key, value);
    }

    // Writes the values set since the last commit in one rewrite of the file; nothing to do when
    // none was set. A file that existed but could not be read whole, or is in an encoding it
    // cannot be written back in, is left alone and reported, so that a write never drops or
    // damages what it could not see.
    WriteResult commit();

private:
    QString path_;
    ProfileDocument document_;
    bool existed_ = false;
    QString unreadable_;  // why the existing file could not be read whole, empty when it was
    bool tooLarge_ = false;
};

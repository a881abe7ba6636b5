#pragma once
#include "settings/text_encoding.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The bytes of an INI settings file, kept line by line so that a write changes only its own key's
// line and every other line keeps its bytes. Section and key names match without regard to case;
// of duplicate keys the first one counts, and a section named twice reads as one whose new keys go
// into its first part. Lines of Windows-1252 and of UTF-8 (a hand edit) are both read. New text is
// written in Windows-1252, or in UTF-8 in a file that opens with a UTF-8 mark or whose non-ASCII
// lines all are; a value Windows-1252 cannot hold turns the whole file into UTF-8. A UTF-16 file
// (with its byte-order mark) is read and written back in UTF-16, in its own byte order.
// Not QSettings: it reads "6,55957" as a list, and rewrites the file sorted, quoted, in UTF-8.
class ProfileDocument {
public:
    // Bytes past this size are left out: the document then reads them as absent and is incomplete.
    // Far above any settings file, yet small enough to read whole at every access.
    static constexpr qsizetype maxBytes = qsizetype(16) << 20;

    ProfileDocument() = default;
    explicit ProfileDocument(QByteArray bytes);

    // False when the bytes given were longer than maxBytes; writing such a document back would lose
    // its tail.
    bool isComplete() const { return complete_; }
    // False for a file in an encoding it cannot be written back in (UTF-32, UTF-16 that would not
    // come back byte for byte or has no mark): writing it would damage what the user holds.
    bool canWriteBack() const { return writable_; }

    // The key's value without the blanks around it; nullopt for a missing section or key.
    std::optional<QString> find(QStringView section, QStringView key) const;

    // Rewrites the key's own line as "key=value", or adds the key after the last key of its
    // section, or adds the section at the end. Line breaks in the value become blanks, and the
    // blanks at its ends are left out. False, and nothing changed, for a name that could not be
    // read back: empty, with a line break, a "=" in a key, a "]" in a section, a key starting with
    // "[" or ";", or a character outside Windows-1252.
    bool setValue(QStringView section, QStringView key, QStringView value);

    // The file's bytes, in the encoding it was read in.
    QByteArray toBytes() const;
    // True once a value has been set since the document was read.
    bool isModified() const { return modified_; }

private:
    struct Line {
        std::int32_t start;   // in buffer_
        std::int32_t length;  // without the line end
        std::int32_t next;    // following line in file order, -1 at the end
        std::uint8_t endLength;
    };
    struct Section {
        std::int32_t lastKeyLine;  // where a new key goes after: the last key line, or the header
        QHash<QString, std::int32_t> keys;  // folded key name -> first line holding it
    };

    // Lines and sections by their number; -1, which ends a chain, is never looked up.
    Line& lineAt(std::int32_t line) { return lines_[static_cast<std::size_t>(line)]; }
    const Line& lineAt(std::int32_t line) const { return lines_[static_cast<std::size_t>(line)]; }
    Section& sectionAt(std::int32_t section)
    {
        return sections_[static_cast<std::size_t>(section)];
    }
    const Section& sectionAt(std::int32_t section) const
    {
        return sections_[static_cast<std::size_t>(section)];
    }
    QByteArrayView lineBytes(std::int32_t line) const;
    QByteArray bytesInOrder() const;
    void classify(std::int32_t line, std::int32_t& section, bool& firstOfName);
    std::int32_t appendLine(std::int32_t after, QByteArrayView text);
    void replaceLine(std::int32_t line, QByteArrayView text);
    QByteArray encodeLine(const QString& text) const;
    void convertToUtf8();
    std::int32_t keyLine(QStringView section, QStringView key) const;

    QByteArray buffer_;  // the file's bytes, then the bytes of rewritten and added lines
    std::vector<Line> lines_;
    std::int32_t head_ = -1;
    std::int32_t tail_ = -1;
    qsizetype byteOrderMark_ = 0;  // a UTF-8 mark opening the first line, skipped when parsing
    std::vector<Section> sections_;
    QHash<QString, std::int32_t>
        sectionIndex_;  // folded section name -> first section of that name
    QByteArray lineEnd_ = QByteArrayLiteral("\n");  // for new lines: the file's first line end
    bool modified_ = false;
    bool complete_ = true;
    bool utf8_ = false;  // new and rewritten lines in UTF-8 rather than Windows-1252
    FileEncoding encoding_ = FileEncoding::EightBit;  // buffer_ holds UTF-8 unless eight-bit
    bool writable_ = true;
};

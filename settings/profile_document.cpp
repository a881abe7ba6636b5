/*
 * Reads INI-style text, looks values up in it and changes them while leaving the other lines in
 * their order and spelling. The constructor cuts the decoded bytes into lines, held as offsets
 * into buffer_ and chained through next, while classify indexes sections and keys by folded name.
 * Edits append new bytes to buffer_ and redirect or link lines, so line indices stay valid but a
 * view into buffer_ may not outlive an append. toBytes follows the chain from head_, which skips
 * the bytes that replaced lines left behind.
 */
#include "settings/profile_document.h"

#include "settings/blank_text.h"
#include "settings/text_encoding.h"

namespace {

// The encoding is chosen line by line by the callers, so a file mixing UTF-8 and Windows-1252
// lines still reads correctly.
QString decodeAs(QByteArrayView bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
}

// Index entries and lookups must both pass through here, or "[Main]" and "[MAIN]" would become two
// sections.
QString folded(QStringView name)
{
    return name.toString().toCaseFolded();
}

bool hasNonAscii(QByteArrayView bytes)
{
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80)
            return true;
    }
    return false;
}

bool hasLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

}  // namespace

ProfileDocument::ProfileDocument(QByteArray bytes)
{
    if (bytes.size() > maxBytes) {
        // The cut may fall inside a line, so the last line kept can be a partial one.
        bytes.truncate(maxBytes);
        complete_ = false;
    }
    DecodedFile decoded = decodeFile(std::move(bytes));
    buffer_ = std::move(decoded.bytes);
    encoding_ = decoded.encoding;
    writable_ = decoded.writable;
    // The mark stays in buffer_ as part of the first line, so it is written back; classify steps
    // over it to see the "[" behind it.
    if (buffer_.startsWith("\xEF\xBB\xBF"))
        byteOrderMark_ = 3;
    const char* d = buffer_.constData();
    const qsizetype n = buffer_.size();
    bool lineEndSeen = false;
    bool utf8Lines = false;
    bool otherLines = false;
    std::int32_t section = -1;
    bool firstOfName = false;
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && d[end] != '\n' && d[end] != '\r')
            ++end;
        std::uint8_t endLength = 0;
        // Zero is left only for a last line without a line end. In "a\r\nb" the first line has
        // start 0, length 1 and end length 2, so the next starts at 3 and has end length 0.
        if (end < n)
            endLength = (d[end] == '\r' && end + 1 < n && d[end + 1] == '\n') ? 2 : 1;
        // The first line end found serves for every line added later; existing lines keep their
        // own.
        if (endLength > 0 && !lineEndSeen) {
            lineEnd_ = QByteArray(d + end, endLength);
            lineEndSeen = true;
        }
        const auto index = std::int32_t(lines_.size());
        lines_.push_back({std::int32_t(pos), std::int32_t(end - pos), -1, endLength});
        if (tail_ >= 0)
            lineAt(tail_).next = index;
        else
            head_ = index;
        tail_ = index;
        // Must follow the linking above, since classify recognises the first line by comparing it
        // with head_.
        classify(index, section, firstOfName);
        const QByteArrayView text(d + pos, end - pos);
        if (hasNonAscii(text))
            (looksLikeUtf8(text) ? utf8Lines : otherLines) = true;
        pos = end + endLength;
    }
    // A file whose every non-ASCII line is UTF-8 stays in UTF-8; a wide one is UTF-8 here.
    utf8_ = byteOrderMark_ > 0 || (utf8Lines && !otherLines) || encoding_ != FileEncoding::EightBit;
}

// "Ã©" in Windows-1252 is the bytes C3 A9, which would read back as "é"; such a line is therefore
// written in UTF-8 even in an eight-bit file.
QByteArray ProfileDocument::encodeLine(const QString& text) const
{
    if (utf8_)
        return text.toUtf8();
    // Windows-1252, unless those bytes would read back as UTF-8 with another meaning.
    QByteArray bytes = encodeWindows1252(text);
    return looksLikeUtf8(bytes) ? text.toUtf8() : bytes;
}

// Only lines with non-ASCII bytes that are not already UTF-8 are rewritten. replaceLine leaves
// next alone, so the walk can go on while lines change.
void ProfileDocument::convertToUtf8()
{
    for (std::int32_t line = head_; line >= 0; line = lineAt(line).next) {
        const QByteArrayView bytes = lineBytes(line);
        if (hasNonAscii(bytes) && !looksLikeUtf8(bytes))
            replaceLine(line, decodeWindows1252(bytes).toUtf8());
    }
    utf8_ = true;
}

QByteArrayView ProfileDocument::lineBytes(std::int32_t line) const
{
    return QByteArrayView(buffer_.constData() + lineAt(line).start, lineAt(line).length);
}

// The caller carries section and firstOfName from line to line. Blank lines, comments, lines
// without "=" or with an empty key, and keys before any header are not indexed, but they stay in
// the chain and are written back.
void ProfileDocument::classify(std::int32_t line, std::int32_t& section, bool& firstOfName)
{
    const QByteArrayView full = lineBytes(line);
    QByteArrayView text = full;
    if (line == head_ && byteOrderMark_ > 0)
        text = text.sliced(byteOrderMark_);
    text = trimmed(text);
    if (text.isEmpty() || text.front() == ';')
        return;
    if (text.front() == '[') {
        // A header missing its "]" still ends the section before it, so its keys stay apart.
        const qsizetype close = text.indexOf(']');
        const QByteArrayView inside = close < 0 ? text.sliced(1) : text.sliced(1, close - 1);
        const QString name = folded(decodeAs(trimmed(inside), looksLikeUtf8(full)));
        const auto found = sectionIndex_.constFind(name);
        firstOfName = found == sectionIndex_.cend();
        if (firstOfName) {
            section = std::int32_t(sections_.size());
            // The header counts as the last key line until a key follows, so the first key added
            // to an empty section lands right below it.
            sections_.push_back({line, {}});
            sectionIndex_.insert(name, section);
        } else {
            section = *found;
        }
        return;
    }
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return;
    const QByteArrayView key = trimmed(text.first(equals));
    if (key.isEmpty())
        return;
    if (section < 0)
        return;
    Section& owner = sectionAt(section);
    const QString name = folded(decodeAs(key, looksLikeUtf8(full)));
    // The first occurrence of a repeated key wins, also across several blocks of the same section.
    if (!owner.keys.contains(name))
        owner.keys.insert(name, line);
    // Only the first block of a repeated section moves this mark, so new keys go to the end of
    // that block and not into a later one.
    if (firstOfName)
        owner.lastKeyLine = line;
}

std::int32_t ProfileDocument::keyLine(QStringView section, QStringView key) const
{
    const auto found = sectionIndex_.constFind(folded(trimmed(section)));
    if (found == sectionIndex_.cend())
        return -1;
    return sectionAt(*found).keys.value(folded(trimmed(key)), -1);
}

std::optional<QString> ProfileDocument::find(QStringView section, QStringView key) const
{
    const std::int32_t line = keyLine(section, key);
    if (line < 0)
        return std::nullopt;
    const QByteArrayView full = lineBytes(line);
    // Only the first "=" separates: "a=b=c" gives "b=c", and "a=" gives an empty string rather
    // than nullopt.
    return decodeAs(trimmed(full.sliced(full.indexOf('=') + 1)), looksLikeUtf8(full));
}

// Links a new line behind `after`, or at the head when that is negative. The text must not be a
// view into buffer_, which may move here.
std::int32_t ProfileDocument::appendLine(std::int32_t after, QByteArrayView text)
{
    // A last line without a line end needs one first. For "[a]\nx=1" plus "y=2", "x=1\n" is copied
    // to offset 7 and the new line starts at 11.
    if (after >= 0 && lineAt(after).endLength == 0) {
        const QByteArray last = lineBytes(after).toByteArray();
        lineAt(after).start = std::int32_t(buffer_.size());
        lineAt(after).endLength = std::uint8_t(lineEnd_.size());
        buffer_.append(last).append(lineEnd_);
    }
    const auto index = std::int32_t(lines_.size());
    Line added{std::int32_t(buffer_.size()), std::int32_t(text.size()), -1,
               std::uint8_t(lineEnd_.size())};
    buffer_.append(text).append(lineEnd_);
    if (after < 0) {
        added.next = head_;
        head_ = index;
    } else {
        added.next = lineAt(after).next;
        lineAt(after).next = index;
    }
    if (tail_ == after)
        tail_ = index;
    lines_.push_back(added);
    return index;
}

void ProfileDocument::replaceLine(std::int32_t line, QByteArrayView text)
{
    Line& l = lineAt(line);
    // A copy, because the append below may move buffer_. An end length of 0 is kept, so an unended
    // last line stays unended.
    const QByteArray end(buffer_.constData() + l.start + l.length, l.endLength);
    l.start = std::int32_t(buffer_.size());
    l.length = std::int32_t(text.size());
    buffer_.append(text).append(end);
}

bool ProfileDocument::setValue(QStringView section, QStringView key, QStringView value)
{
    const QStringView sectionName = trimmed(section);
    const QStringView keyName = trimmed(key);
    // Refused before anything changes: a "]" or "=" would cut the name short, and a leading "[" or
    // ";" would turn the key into a header or a comment.
    if (sectionName.isEmpty() || keyName.isEmpty() || hasLineBreak(sectionName)
        || hasLineBreak(keyName) || sectionName.contains(u']') || keyName.contains(u'=')
        || keyName.startsWith(u'[') || keyName.startsWith(u';') || !fitsWindows1252(sectionName)
        || !fitsWindows1252(keyName))
        return false;
    // Blanks around a value are never written: it reads back without them anyway.
    QString text = value.toString();
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    text = trimmed(QStringView(text)).toString();
    // A value Windows-1252 cannot hold (the separators of some locales) would come back as "?":
    // the whole file goes to UTF-8 instead, which reads back exactly.
    if (!utf8_ && !encodesInWindows1252(text))
        convertToUtf8();

    const std::int32_t existing = keyLine(sectionName, keyName);
    if (existing >= 0) {
        // Taken only after the possible conversion to UTF-8, whose appends could leave this view
        // dangling.
        const QByteArrayView full = lineBytes(existing);
        const bool utf8Line = looksLikeUtf8(full);
        // The key keeps the spelling it has in the file, whatever case the caller used; blanks
        // around it and the "=" are dropped.
        const QString lineKey = decodeAs(trimmed(full.first(full.indexOf('='))), utf8Line);
        const QString line = lineKey + u'=' + text;
        replaceLine(existing, utf8Line ? line.toUtf8() : encodeLine(line));
        modified_ = true;
        return true;
    }

    const QString sectionKey = folded(sectionName);
    auto found = sectionIndex_.constFind(sectionKey);
    if (found == sectionIndex_.cend()) {
        const std::int32_t header =
            appendLine(tail_, encodeLine(u'[' + sectionName.toString() + u']'));
        sections_.push_back({header, {}});
        found = sectionIndex_.insert(sectionKey, std::int32_t(sections_.size() - 1));
    }
    // Taken after the push_back above, which may move the sections.
    Section& owner = sectionAt(*found);
    const std::int32_t added =
        appendLine(owner.lastKeyLine, encodeLine(keyName.toString() + u'=' + text));
    owner.keys.insert(folded(keyName), added);
    // Keys added one after another thus keep the order of the calls.
    owner.lastKeyLine = added;
    modified_ = true;
    return true;
}

QByteArray ProfileDocument::toBytes() const
{
    return encodeFile(bytesInOrder(), encoding_);
}

QByteArray ProfileDocument::bytesInOrder() const
{
    QByteArray bytes;
    // An upper bound, since buffer_ also holds the old bytes of replaced lines.
    bytes.reserve(buffer_.size());
    for (std::int32_t line = head_; line >= 0; line = lineAt(line).next)
        bytes.append(buffer_.constData() + lineAt(line).start,
                     lineAt(line).length + lineAt(line).endLength);
    return bytes;
}

#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

// Not ICU's or iconv's Windows-1252: ICU writes 0x1A where the file takes "?", iconv refuses 0x81.

// True when the bytes are valid UTF-8 holding at least one non-ASCII character: a line edited
// with a UTF-8 editor rather than written in Windows-1252.
bool looksLikeUtf8(QByteArrayView bytes);

// Windows-1252 bytes to text; the five bytes the code page leaves unassigned keep their own code.
QString decodeWindows1252(QByteArrayView bytes);

// Text to Windows-1252: Unicode spaces become the no-break space 0xA0, any other character the
// code page lacks becomes "?" (one per character, surrogate pairs included).
QByteArray encodeWindows1252(QStringView text);

// True when encodeWindows1252 writes no "?" for the text: every character has its own byte, or is a
// space that becomes the no-break space.
bool encodesInWindows1252(QStringView text);

// True when every character of the text has its own Windows-1252 byte.
bool fitsWindows1252(QStringView text);

// How the bytes of a settings file are laid out, told by its byte-order mark.
enum class FileEncoding : std::uint8_t {
    EightBit,           // Windows-1252 or UTF-8 lines, a UTF-8 mark or none
    Utf16LittleEndian,  // with its mark
    Utf16BigEndian,     // with its mark
    Utf32,              // with its mark, either byte order: read, never written
};

// A wide file's text as UTF-8 without a mark, eight-bit bytes as they are; and whether the file
// can be written back byte for byte as it was. It cannot in UTF-32, nor when UTF-16 would not come
// back exactly from its UTF-8 (a lone surrogate, an odd byte), nor when a quarter or more of
// eight-bit bytes are NUL (UTF-16 or UTF-32 without its mark).
struct DecodedFile {
    QByteArray bytes;
    FileEncoding encoding;
    bool writable;
};
DecodedFile decodeFile(QByteArray bytes);

// UTF-8 text back to the encoding it was read in, with its mark; eight-bit bytes are returned as
// they are.
QByteArray encodeFile(QByteArrayView utf8, FileEncoding encoding);

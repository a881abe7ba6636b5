#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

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

/*
 * Brings a settings file's bytes into an eight-bit form to work on and back, and converts single
 * texts to and from Windows-1252. decodeFile goes by the byte-order mark: marked UTF-16 and UTF-32
 * become UTF-8, other bytes pass through unchanged. Its last result says whether the file can be
 * written back, which for UTF-16 is found by running encodeFile on the decoded text. Both
 * Windows-1252 directions share one table, indexed to decode and searched to encode.
 */
#include "settings/text_encoding.h"

#include <QChar>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> upperControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char noBreakSpace = '\xA0';

// The byte of a BMP character, or -1 when the code page has none.
int windows1252Byte(char16_t c)
{
    // U+0080 to U+009F go on to the table, where U+0081 finds its own value but U+0080 finds none.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < upperControlBlock.size(); ++i) {
        // The index is the byte's distance from 0x80: U+2019 stands at 18 and gives 0x92.
        if (upperControlBlock[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

}  // namespace

bool looksLikeUtf8(QByteArrayView bytes)
{
    // Qt's check refuses overlong forms, surrogates and code points past U+10FFFF.
    return bytes.isValidUtf8() && std::any_of(bytes.begin(), bytes.end(), [](char b) {
               // Pure ASCII answers false, as it reads the same in either encoding.
               return static_cast<unsigned char>(b) >= 0x80;
           });
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        *out++ = (c >= 0x80 && c < 0xA0) ? QChar(upperControlBlock[c - 0x80]) : QChar(c);
    }
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int b = windows1252Byte(c.unicode());
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        // A pair has moved i on to its second half, so it gives one "?"; a wider space such as
        // U+2003 becomes the no-break space.
        bytes.append(QChar::category(code) == QChar::Separator_Space ? noBreakSpace : '?');
    }
    return bytes;
}

bool encodesInWindows1252(QStringView text)
{
    for (const QChar c : text) {
        // Looser than fitsWindows1252: U+2003 passes here though it comes back as U+00A0.
        if (windows1252Byte(c.unicode()) < 0 && c.category() != QChar::Separator_Space)
            return false;
    }
    return true;
}

bool fitsWindows1252(QStringView text)
{
    for (const QChar c : text) {
        if (windows1252Byte(c.unicode()) < 0)
            return false;
    }
    return true;
}

namespace {

constexpr QByteArrayView utf16LittleMark("\xFF\xFE", 2);
constexpr QByteArrayView utf16BigMark("\xFE\xFF", 2);
constexpr QByteArrayView utf32LittleMark("\xFF\xFE\0\0", 4);
constexpr QByteArrayView utf32BigMark("\0\0\xFE\xFF", 4);

QStringConverter::Encoding utf16(bool bigEndian)
{
    return bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE;
}

// Code unit by code unit, a lone surrogate kept as it is; an odd last byte is left out.
QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    // The mark is already cut off, so a U+FEFF found first here is text and is kept, not
    // swallowed.
    QStringDecoder decoder(utf16(bigEndian), QStringDecoder::Flag::ConvertInitialBom
                                                 | QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes.first(bytes.size() & ~qsizetype(1)));
}

}  // namespace

DecodedFile decodeFile(QByteArray bytes)
{
    // UTF-32 goes first: its little-endian mark FF FE 00 00 begins with the UTF-16 mark FF FE.
    for (const auto& [mark, encoding] : {std::pair{utf32LittleMark, QStringConverter::Utf32LE},
                                         std::pair{utf32BigMark, QStringConverter::Utf32BE}}) {
        if (bytes.startsWith(mark)) {
            QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
            const QString text = decoder.decode(QByteArrayView(bytes).sliced(mark.size()));
            return {text.toUtf8(), FileEncoding::Utf32, false};
        }
    }
    for (const auto& [mark, encoding] :
         {std::pair{utf16LittleMark, FileEncoding::Utf16LittleEndian},
          std::pair{utf16BigMark, FileEncoding::Utf16BigEndian}}) {
        if (bytes.startsWith(mark)) {
            const bool bigEndian = encoding == FileEncoding::Utf16BigEndian;
            QByteArray utf8 = decodeUtf16(QByteArrayView(bytes).sliced(2), bigEndian).toUtf8();
            // Encoding the result again shows any loss: an odd last byte or a lone surrogate,
            // which UTF-8 cannot hold, makes the bytes differ and the file unwritable.
            const bool exact = encodeFile(utf8, encoding) == bytes;
            return {std::move(utf8), encoding, exact};
        }
    }
    // Text of two or four bytes a character without its mark: a NUL byte in every few. A stray NUL
    // in eight-bit text is kept like any other byte.
    const bool wideWithoutMark = bytes.count('\0') * 4 >= bytes.size() && !bytes.isEmpty();
    // The bytes are still handed on for reading; only writing back is refused, from one NUL in
    // four bytes up.
    return {std::move(bytes), FileEncoding::EightBit, !wideWithoutMark};
}

QByteArray encodeFile(QByteArrayView utf8, FileEncoding encoding)
{
    if (encoding != FileEncoding::Utf16LittleEndian && encoding != FileEncoding::Utf16BigEndian)
        return utf8.toByteArray();
    QStringEncoder encoder(utf16(encoding == FileEncoding::Utf16BigEndian),
                           QStringEncoder::Flag::WriteBom | QStringEncoder::Flag::Stateless);
    return encoder.encode(QString::fromUtf8(utf8));
}

/*
 * Converts settings bytes at two levels. For a whole file, decodeFile picks the layout from the
 * byte-order mark and turns wide text into UTF-8, and encodeFile turns it back; decodeFile also
 * calls encodeFile to test whether the round trip is exact. For pieces of eight-bit text,
 * looksLikeUtf8 tells UTF-8 from Windows-1252, and the remaining functions convert or test against
 * that code page. No state is kept between calls.
 */
#include "settings/text_encoding.h"

#include <QChar>
#include <QStringDecoder>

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
    // In these ranges the code point equals the byte, so no search is needed.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The index gives the byte: U+20AC at index 0 is 0x80. Unassigned bytes such as 0x81 map to
    // themselves in the table and so survive decoding and encoding, while U+0080 is not in it and
    // has no byte.
    for (std::size_t i = 0; i < upperControlBlock.size(); ++i) {
        if (upperControlBlock[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

}  // namespace

bool looksLikeUtf8(QByteArrayView bytes)
{
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    bool nonAscii = false;
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = d[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        int length;
        std::uint32_t code;
        // 0xC0 and 0xC1 could only begin overlong forms, so they are refused here and two-byte
        // sequences need no range check below.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data is invalid; this also keeps the loop below
        // within the buffer.
        if (n - i < length)
            return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char follow = d[i + k];
            if ((follow & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (follow & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
            return false;
        if (length == 4 && (code < 0x10000 || code > 0x10FFFF))
            return false;
        i += length;
    }
    // Pure ASCII and empty input give false; ASCII reads the same in either encoding.
    return nonAscii;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // One byte makes exactly one UTF-16 unit, so the length is known beforehand and the loop fills
    // every place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the range test and
        // index wrongly without this cast.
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
        // Taking both halves here makes a pair one "?" and not two. A lone surrogate keeps its own
        // code, which is no space, and becomes "?" as well.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        bytes.append(QChar::category(code) == QChar::Separator_Space ? noBreakSpace : '?');
    }
    return bytes;
}

bool encodesInWindows1252(QStringView text)
{
    // Testing single units agrees with the encoder, since Unicode has no space separator outside
    // the BMP: either half of a pair gives false.
    for (const QChar c : text) {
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
// This mark begins with the two bytes of the little-endian UTF-16 mark, so it must be tested
// before that one.
constexpr QByteArrayView utf32LittleMark("\xFF\xFE\0\0", 4);
constexpr QByteArrayView utf32BigMark("\0\0\xFE\xFF", 4);

QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    // The division drops an odd last byte, which decodeFile then notices because the re-encoded
    // file is shorter.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char first = d[2 * i];
        const unsigned char second = d[2 * i + 1];
        // The bytes AC 20 in little-endian order give 0x20AC.
        text[i] = QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
    }
    return text;
}

}  // namespace

DecodedFile decodeFile(QByteArray bytes)
{
    // The UTF-32 marks come first: tried after UTF-16, a little-endian UTF-32 file would be taken
    // for UTF-16 text full of NULs.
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
            // The comparison covers the whole input, mark included, so any loss on the way through
            // UTF-8 makes the file unwritable.
            const bool exact = encodeFile(utf8, encoding) == bytes;
            return {std::move(utf8), encoding, exact};
        }
    }
    // Text of two or four bytes a character without its mark: a NUL byte in every few. A stray NUL
    // in eight-bit text is kept like any other byte.
    const bool wideWithoutMark = bytes.count('\0') * 4 >= bytes.size() && !bytes.isEmpty();
    // The NUL count has to be taken before the bytes are moved out. Of 100 bytes, 24 NULs leave
    // the file writable (96 < 100) and 25 do not.
    return {std::move(bytes), FileEncoding::EightBit, !wideWithoutMark};
}

QByteArray encodeFile(QByteArrayView utf8, FileEncoding encoding)
{
    // Utf32 takes this path too and returns the UTF-8 unchanged; decodeFile marks such files as
    // not writable.
    if (encoding != FileEncoding::Utf16LittleEndian && encoding != FileEncoding::Utf16BigEndian)
        return utf8.toByteArray();
    const bool bigEndian = encoding == FileEncoding::Utf16BigEndian;
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes((bigEndian ? utf16BigMark : utf16LittleMark).toByteArray());
    bytes.reserve(2 + 2 * text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const char high = char(code >> 8);
        const char low = char(code & 0xFF);
        // U+20AC is written as 20 AC in big-endian order and AC 20 in little-endian. Surrogate
        // pairs need no special step, as each half is a unit of its own.
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

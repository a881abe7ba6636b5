/*
 * Checks the conversions between text and Windows-1252 bytes, and the test that tells UTF-8 from
 * other bytes, on whole, broken and plain ASCII input.
 */
#include "settings/text_encoding.h"

#include <gtest/gtest.h>

TEST(Windows1252, EveryByteDecodesAndEncodesBackToItself)
{
    QByteArray all;
    // An int counter, since an 8-bit one could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encodeWindows1252(text), all);
    EXPECT_TRUE(fitsWindows1252(text));
}

TEST(Windows1252, DecodesTheUpperControlBlockToItsCharacters)
{
    EXPECT_EQ(decodeWindows1252("\xE9t\xE9"), QStringLiteral(u"été"));
    EXPECT_EQ(decodeWindows1252("\x80\x9C\x85"), QStringLiteral(u"€œ…"));
    // 0x81 has no character in Windows-1252 and becomes the control character of the same number,
    // which keeps the round trip above lossless.
    EXPECT_EQ(decodeWindows1252("\x81"), QString(QChar(0x81)));
}

TEST(Windows1252, CharactersItLacksTakeTheClosestForm)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // Literals are split after \xA0 because a hex escape would take the following digits into
    // itself. U+0080 gives "?" since byte 0x80 stands for the euro sign.
    const Case cases[] = {
        {QStringLiteral(u"é"), "\xE9"},
        {QStringLiteral(u"€"), "\x80"},
        {QStringLiteral(u"1\u202F000"), "1\xA0"
                                        "000"},  // narrow no-break space of French grouping
        {QStringLiteral(u"a\u2003b\u3000c"), "a\xA0"
                                             "b\xA0"
                                             "c"},
        {QStringLiteral(u"\u00A0"), "\xA0"},
        {QStringLiteral(u"Ω"), "?"},
        {QStringLiteral(u"x\U0001F600y"), "x?y"},  // one "?" for a surrogate pair
        {QStringLiteral(u"\u0080"), "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeWindows1252(c.text), c.bytes) << c.text.toStdString();
        // Only a "?" loses the character; spaces become the no-break space on purpose.
        EXPECT_EQ(encodesInWindows1252(c.text), !c.bytes.contains('?')) << c.text.toStdString();
    }
    // Fitting asks for an exact round trip: U+202F can be encoded, but it comes back as U+00A0.
    EXPECT_FALSE(fitsWindows1252(u"1\u202F000"));
}

TEST(Utf8Detection, OnlyValidUtf8WithNonAsciiCounts)
{
    struct Case {
        QByteArray bytes;
        bool utf8;
    };
    // ASCII bytes read the same in both encodings, so they are no evidence of UTF-8.
    const Case cases[] = {
        {"plain ascii", false},
        {"\xC3\xA9t\xC3\xA9", true},
        {"\xE9t\xE9", false},         // Windows-1252
        {"\xE2\x80\xAF", true},       // U+202F
        {"\xF0\x9F\x98\x80", true},   // U+1F600
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xC3", false},              // cut short
        {"\xC3\xA9\xE9", false},      // mixed
    };
    for (const Case& c : cases)
        EXPECT_EQ(looksLikeUtf8(c.bytes), c.utf8) << c.bytes.toHex().toStdString();
}

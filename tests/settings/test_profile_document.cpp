/*
 * Feeds small texts to ProfileDocument and checks what find returns and which bytes toBytes gives
 * after setValue. Several tests parse those bytes a second time, because a change must also read
 * back. Windows-1252, UTF-8, UTF-16 and UTF-32 input is covered, as is text longer than maxBytes.
 * Each test builds its own documents, so their order does not matter.
 */
#include "settings/profile_document.h"

#include <gtest/gtest.h>

namespace {

// One read test and one write test share this text. The write test replaces the line "Flags = 2 "
// in a copy of it, so that line must stay unique and keep its odd blanks.
const QByteArray sample = "; written by hand\r\n"
                          "  [ Tarvix ]  \r\n"
                          "Flags = 2 \r\n"
                          "\tShowCmd=1\r\n"
                          "Edit1_Text=6,55957\r\n"
                          "flags=99\r\n"
                          "Formula=a=b\r\n"
                          "Empty=\r\n"
                          "no equals sign\r\n"
                          "=orphan value\r\n"
                          "; comment=not a key\r\n"
                          "\r\n"
                          "[Other\r\n"
                          "Hidden=1\r\n"
                          "[visible]\r\n"
                          "Visible au demarrage=True\r\n";

}  // namespace

TEST(ProfileRead, KeysAndSectionsOfAWindowsWrittenFile)
{
    const ProfileDocument doc(sample);
    struct Case {
        const char16_t* section;
        const char16_t* key;
        // std::nullopt stands for a key that is not found, which differs from a key with an empty
        // value.
        std::optional<QString> value;
    };
    const Case cases[] = {
        {u"Tarvix", u"Flags", QStringLiteral("2")},  // blanks around "=", header name and value
        {u"TARVIX", u"FLAGS", QStringLiteral("2")},  // names ignore case
        {u"Tarvix", u"ShowCmd", QStringLiteral("1")},
        {u" Tarvix ", u" Edit1_Text ", QStringLiteral("6,55957")},
        {u"Tarvix", u"Formula", QStringLiteral("a=b")},  // the value runs past a second "="
        {u"Tarvix", u"Empty", QString()},
        {u"Tarvix", u"no equals sign", std::nullopt},
        {u"Tarvix", u"; comment", std::nullopt},
        {u"Tarvix", u"Hidden", std::nullopt},  // "[Other" without "]" still ends Tarvix
        {u"Other", u"Hidden", QStringLiteral("1")},
        {u"Visible", u"Visible au demarrage", QStringLiteral("True")},
        {u"Missing", u"Flags", std::nullopt},
        {u"Tarvix", u"Missing", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.find(c.section, c.key), c.value) << QString::fromUtf16(c.key).toStdString();
}

TEST(ProfileRead, EmptyOrMissingTextReadsDefaults)
{
    const ProfileDocument empty;
    EXPECT_FALSE(empty.find(u"Visible", u"Visible au demarrage"));
    const ProfileDocument keysOutsideSections("Flags=1\n");
    EXPECT_FALSE(keysOutsideSections.find(u"", u"Flags"));
}

TEST(ProfileRead, DuplicateSectionsAndKeysTheFirstWins)
{
    // Headers that differ only in case count as one section when reading. "k" stops at the first
    // match, 1, though [a] gives 3 later; "j" is not in [A], so the search goes on, passes over
    // [B] and finds 4 in [a].
    const ProfileDocument doc("[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nj=4\n");
    EXPECT_EQ(doc.find(u"A", u"k"), QStringLiteral("1"));
    EXPECT_EQ(doc.find(u"A", u"j"), QStringLiteral("4"));
}

TEST(ProfileRead, NulBytesAndAByteOrderMarkAreHarmless)
{
    // The text holds NUL bytes, so its length has to be given. sizeof also counts the closing NUL
    // of the literal, and subtracting 1 leaves that one out while the inner ones stay.
    static const char raw[] = "\xEF\xBB\xBF[S]\nk=a\0b\n\0=x\n";
    const ProfileDocument doc(QByteArray(raw, sizeof raw - 1));
    EXPECT_EQ(doc.find(u"S", u"k"), QString::fromUtf16(u"a\0b", 3));
}

TEST(ProfileWrite, ReplacesAValueWhereItStandsAndKeepsEveryOtherByte)
{
    ProfileDocument doc(sample);
    ASSERT_TRUE(doc.setValue(u"tarvix", u"FLAGS", u"0"));
    // Changing one line in a copy of the input checks the other bytes too, among them the broken
    // header and the second "flags=99". The rewritten line keeps the key as the file spells it,
    // "Flags" and not "FLAGS", and loses its blanks.
    QByteArray expected = sample;
    expected.replace("Flags = 2 \r\n", "Flags=0\r\n");
    EXPECT_EQ(doc.toBytes(), expected);
    EXPECT_EQ(doc.find(u"Tarvix", u"Flags"), QStringLiteral("0"));
}

TEST(ProfileWrite, AWrittenLineIsKeyEqualsTheTrimmedValue)
{
    struct Case {
        QByteArray before;
        const char16_t* value;
        QByteArray after;
    };
    const Case cases[] = {
        {"[Tarvix]\nEdit1_Text=  7,5  \nx=1\n", u"7,5", "[Tarvix]\nEdit1_Text=7,5\nx=1\n"},
        {"[Tarvix]\n\t Edit1_Text \t=7,5\r\n", u"8", "[Tarvix]\nEdit1_Text=8\r\n"},
        {"[Tarvix]\nEdit1_Text=7,5\n", u" \t 9,25\u00A0\r\n", "[Tarvix]\nEdit1_Text=9,25\xA0\n"},
        {"[Tarvix]\n", u"  6,5 ", "[Tarvix]\nEdit1_Text=6,5\n"},
        {"[Tarvix]\nEdit1_Text=7,5\n", u"   ", "[Tarvix]\nEdit1_Text=\n"},
    };
    for (const Case& c : cases) {
        ProfileDocument doc(c.before);
        ASSERT_TRUE(doc.setValue(u"Tarvix", u"Edit1_Text", c.value));
        EXPECT_EQ(doc.toBytes(), c.after) << c.before.toStdString();
    }
}

TEST(ProfileWrite, AddsAKeyAfterTheLastKeyOfItsSection)
{
    // "j" goes below "k=1" and then "i" below "j", so added keys keep the order of the calls.
    // Placing them after the last key, not at the end of the section, leaves the comment about [B]
    // next to its header.
    ProfileDocument doc("[A]\r\nk=1\r\n; about B\r\n\r\n[B]\r\nm=2\r\n");
    ASSERT_TRUE(doc.setValue(u"A", u"j", u"3"));
    ASSERT_TRUE(doc.setValue(u"A", u"i", u"4"));
    EXPECT_EQ(doc.toBytes(),
              QByteArray("[A]\r\nk=1\r\nj=3\r\ni=4\r\n; about B\r\n\r\n[B]\r\nm=2\r\n"));
}

TEST(ProfileWrite, AddsAKeyRightAfterTheHeaderOfASectionWithoutKeys)
{
    ProfileDocument doc("[A]\n\n[B]\n");
    ASSERT_TRUE(doc.setValue(u"A", u"k", u"1"));
    EXPECT_EQ(doc.toBytes(), QByteArray("[A]\nk=1\n\n[B]\n"));
}

TEST(ProfileWrite, AddsASectionAtTheEndInTheFileLineEnds)
{
    struct Case {
        QByteArray before;
        QByteArray after;
    };
    // In the last row the header needs a line of its own: joined to the text before it, "x=1[S]"
    // would read as the value of x.
    const Case cases[] = {
        {"", "[S]\nk=v\n"},  // a new file takes "\n"
        {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[S]\r\nk=v\r\n"},
        {"[A]\nx=1\n\n", "[A]\nx=1\n\n[S]\nk=v\n"},
        {"[A]\r\nx=1", "[A]\r\nx=1\r\n[S]\r\nk=v\r\n"},  // the last line gets its line end
    };
    for (const Case& c : cases) {
        ProfileDocument doc(c.before);
        ASSERT_TRUE(doc.setValue(u"S", u"k", u"v"));
        EXPECT_EQ(doc.toBytes(), c.after) << c.before.toStdString();
    }
}

TEST(ProfileWrite, AValueIsAlwaysOneLine)
{
    ProfileDocument doc("[S]\nk=1\n");
    // CR and LF each turn into one space, hence two spaces after "a" and one after "[Evil]".
    // Written raw, the value would open a section and put a key in it.
    ASSERT_TRUE(doc.setValue(u"S", u"k", u"a\r\n[Evil]\nx=1"));
    EXPECT_EQ(doc.toBytes(), QByteArray("[S]\nk=a  [Evil] x=1\n"));
    EXPECT_FALSE(ProfileDocument(doc.toBytes()).find(u"Evil", u"x"));
}

TEST(ProfileWrite, NamesThatCouldNotBeReadBackAreRefused)
{
    // A "]" would end the header early, a line end would split it, and a name of blanks is trimmed
    // to nothing. Ω has no Windows-1252 byte: a value holding such a character turns the file to
    // UTF-8, but a name is refused.
    const char16_t* const sections[] = {u"", u"  ", u"a]b", u"a\nb", u"Ω"};
    const char16_t* const keys[] = {u"", u"a=b", u"[a", u";a", u"a\rb", u"Ω"};
    for (const char16_t* section : sections) {
        ProfileDocument doc("[S]\nk=1\n");
        EXPECT_FALSE(doc.setValue(section, u"k", u"v"));
        EXPECT_FALSE(doc.isModified());
    }
    for (const char16_t* key : keys) {
        ProfileDocument doc("[S]\nk=1\n");
        EXPECT_FALSE(doc.setValue(u"S", key, u"v"));
        EXPECT_EQ(doc.toBytes(), QByteArray("[S]\nk=1\n"));
    }
}

TEST(ProfileEncoding, WritesWindows1252AndReadsItBack)
{
    ProfileDocument doc("[Tarvix]\r\nLabel3_Caption=Euros\r\n");
    ASSERT_TRUE(doc.setValue(u"Tarvix", u"Label3_Caption", u"Été"));
    // U+202F, the narrow no-break space, has no Windows-1252 byte. It is written as A0 so that the
    // file keeps its encoding, and therefore reads back as U+00A0.
    ASSERT_TRUE(doc.setValue(u"Tarvix", u"Label2_Caption", u"1\u202F000,00"));
    // The literal is split after \xA0 because a hexadecimal escape takes in every hex digit that
    // follows it, here the zeros of "000,00".
    EXPECT_EQ(doc.toBytes(),
              QByteArray("[Tarvix]\r\nLabel3_Caption=\xC9t\xE9\r\nLabel2_Caption=1\xA0"
                         "000,00\r\n"));
    const ProfileDocument reread(doc.toBytes());
    EXPECT_EQ(reread.find(u"Tarvix", u"Label3_Caption"), QStringLiteral(u"Été"));
    EXPECT_EQ(reread.find(u"Tarvix", u"Label2_Caption"), QStringLiteral(u"1\u00A0000,00"));
}

TEST(ProfileEncoding, AUtf8HandEditIsReadAsUtf8AndItsLineStaysUtf8)
{
    // The encoding is found line by line: C3 89 is valid UTF-8 and reads as É, while E9 followed
    // by "t" is not, so that line is taken as Windows-1252. Each line is written back in its own
    // encoding: è becomes C3 A8 in the first and E8 in the second.
    ProfileDocument doc("[Tarvix]\nLabel3_Caption=\xC3\x89lectron\nLabel4_Caption=\xE9t\xE9\n");
    EXPECT_EQ(doc.find(u"Tarvix", u"Label3_Caption"), QStringLiteral(u"Électron"));
    EXPECT_EQ(doc.find(u"Tarvix", u"Label4_Caption"), QStringLiteral(u"été"));
    ASSERT_TRUE(doc.setValue(u"Tarvix", u"Label3_Caption", u"Ampère"));
    ASSERT_TRUE(doc.setValue(u"Tarvix", u"Label4_Caption", u"Crème"));
    EXPECT_EQ(doc.toBytes(),
              QByteArray("[Tarvix]\nLabel3_Caption=Amp\xC3\xA8re\nLabel4_Caption=Cr\xE8me\n"));
}

// The decimal separator of Arabic locales (U+066B) has no Windows-1252 byte: the file goes to UTF-8
// as a whole, and every line, old and new, reads back exactly.
TEST(ProfileEncoding, AValueWindows1252CannotHoldTurnsTheWholeFileToUtf8)
{
    ProfileDocument doc(
        "[Visible]\r\nVisible au demarrage=True\r\n[Tarvix]\r\nLabel3_Caption=\xC9t\xE9\r\n"
        "Label2_Caption=1\xA0"
        "000,00\r\n");
    ASSERT_TRUE(doc.setValue(u"Tarvix", u"Edit1_Text", u"6\u066B55957"));
    ASSERT_TRUE(doc.setValue(u"Tarvix", u"Label4_Caption", u"Centimes \u00E0 0\u066C5"));
    // The old lines are recoded along with the new ones: É goes from C9 to C3 89, and the no-break
    // space from A0 to C2 A0.
    const QByteArray utf8(
        "[Visible]\r\nVisible au demarrage=True\r\n[Tarvix]\r\nLabel3_Caption=\xC3\x89t\xC3\xA9\r\n"
        "Label2_Caption=1\xC2\xA0"
        "000,00\r\nEdit1_Text=6\xD9\xAB"
        "55957\r\n"
        "Label4_Caption=Centimes \xC3\xA0 0\xD9\xAC"
        "5\r\n");
    EXPECT_EQ(doc.toBytes(), utf8);

    ProfileDocument reread(doc.toBytes());
    EXPECT_EQ(reread.find(u"Tarvix", u"Edit1_Text"), QStringLiteral(u"6\u066B55957"));
    EXPECT_EQ(reread.find(u"Tarvix", u"Label3_Caption"), QStringLiteral(u"Été"));
    EXPECT_EQ(reread.find(u"Tarvix", u"Label2_Caption"), QStringLiteral(u"1\u00A0000,00"));
    // A file in UTF-8 stays so, even once its values would fit Windows-1252 again.
    ASSERT_TRUE(reread.setValue(u"Tarvix", u"Edit1_Text", u"6,55957"));
    ASSERT_TRUE(reread.setValue(u"Tarvix", u"Label1_Caption", u"0\u202F000,00 \u00E9"));
    EXPECT_TRUE(reread.toBytes().endsWith("Label1_Caption=0\xE2\x80\xAF"
                                          "000,00 \xC3\xA9\r\n"));
    EXPECT_EQ(ProfileDocument(reread.toBytes()).find(u"Tarvix", u"Label1_Caption"),
              QStringLiteral(u"0\u202F000,00 é"));
}

TEST(ProfileEncoding, Windows1252TextThatWouldReadAsUtf8IsWrittenAsUtf8)
{
    // "Ã©" is C3 A9 in Windows-1252, which a reader would take for the UTF-8 of "é".
    ProfileDocument doc("[S]\nk=1\n");
    ASSERT_TRUE(doc.setValue(u"S", u"k", u"Ã©"));
    ASSERT_TRUE(doc.setValue(u"S", u"Ã©", u"x"));
    const ProfileDocument reread(doc.toBytes());
    EXPECT_EQ(reread.find(u"S", u"k"), QStringLiteral(u"Ã©"));
    EXPECT_EQ(reread.find(u"S", u"Ã©"), QStringLiteral("x"));
}

TEST(ProfileLimits, BytesPastTheCapAreLeftOutAndMarkTheDocumentIncomplete)
{
    QByteArray huge = "[S]\nfirst=1\nlong=";
    // The 17 bytes before the filler ("[S]\n" 4, "first=1\n" 8, "long=" 5) count towards the cap,
    // so the value of "long" is cut at maxBytes - 17 and "last" falls outside.
    huge.append(QByteArray(ProfileDocument::maxBytes, 'x'));
    huge.append("\nlast=2\n");
    const ProfileDocument doc(huge);
    EXPECT_FALSE(doc.isComplete());
    EXPECT_EQ(doc.find(u"S", u"first"), QStringLiteral("1"));
    EXPECT_FALSE(doc.find(u"S", u"last"));
    EXPECT_EQ(doc.find(u"S", u"long")->size(), ProfileDocument::maxBytes - 17);
    EXPECT_TRUE(ProfileDocument(QByteArray(ProfileDocument::maxBytes, ';')).isComplete());
}

namespace {

// The text in UTF-16 with its byte-order mark, in the byte order asked for.
QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    // The loop goes over UTF-16 code units, so U+1F600 goes out as two units in their usual order,
    // and the byte order matters only within each unit. € (U+20AC) gives AC 20 in little-endian
    // and 20 AC in big-endian.
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

}  // namespace

// A file saved as "Unicode" by a Windows editor: read, and written back in UTF-16 in its own byte
// order, with its mark and CRLF line ends; every other line keeps its bytes.
TEST(ProfileEncoding, AUtf16FileIsReadAndWrittenBackInUtf16)
{
    const QString before = QStringLiteral(
        u"; réglages \u20AC \U0001F600\r\n[Tarvix]\r\nEdit1_Text=7,5\r\nLabel3_Caption=Livres\r\n"
        u"[Autre]\r\nclé=\u4E2D\r\n");
    const QString after = QStringLiteral(
        u"; réglages \u20AC \U0001F600\r\n[Tarvix]\r\nEdit1_Text=8,25\r\nLabel3_Caption=Livres\r\n"
        u"Label4_Caption=Cents \u0661\r\n[Autre]\r\nclé=\u4E2D\r\n[Visible]\r\n"
        u"Visible au demarrage=True\r\n");
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        ProfileDocument doc(utf16(before, bigEndian));
        EXPECT_TRUE(doc.canWriteBack());
        EXPECT_EQ(doc.find(u"Tarvix", u"Edit1_Text"), QStringLiteral("7,5"));
        EXPECT_EQ(doc.find(u"autre", u"CLÉ"), QStringLiteral(u"\u4E2D"));
        ASSERT_TRUE(doc.setValue(u"Tarvix", u"Edit1_Text", u"8,25"));
        ASSERT_TRUE(doc.setValue(u"Tarvix", u"Label4_Caption", u"Cents \u0661"));
        ASSERT_TRUE(doc.setValue(u"Visible", u"Visible au demarrage", u"True"));
        EXPECT_EQ(doc.toBytes(), utf16(after, bigEndian));
        const ProfileDocument reread(doc.toBytes());
        EXPECT_EQ(reread.find(u"Tarvix", u"Label4_Caption"), QStringLiteral(u"Cents \u0661"));
    }
}

// Bytes the document could not give back as they were are read as well as can be, and never
// written.
TEST(ProfileEncoding, AFileItCannotWriteBackIsMarkedSo)
{
    static constexpr char utf32Bytes[] =
        "\xFF\xFE\0\0[\0\0\0S\0\0\0]\0\0\0\n\0\0\0k\0\0\0=\0\0\0v\0\0\0\n\0\0\0";
    const QByteArray utf32(utf32Bytes, sizeof utf32Bytes - 1);
    // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the two NULs after it
    // decide which of the two encodings the text is in.
    const ProfileDocument wide(utf32);
    EXPECT_FALSE(wide.canWriteBack());
    EXPECT_EQ(wide.find(u"S", u"k"), QStringLiteral("v"));

    QByteArray loneSurrogate = utf16(QStringLiteral("[S]\nk=v\n"), false);
    // In little-endian order these bytes are the unit D800, the first half of a surrogate pair,
    // and no second half follows. The length is given because the first byte is NUL.
    loneSurrogate.append("\x00\xD8", 2);
    EXPECT_FALSE(ProfileDocument(loneSurrogate).canWriteBack());
    // The mark takes 2 bytes and the eight characters 16, so the added "x" makes 19 and leaves
    // half a unit at the end.
    EXPECT_FALSE(ProfileDocument(utf16(QStringLiteral("[S]\nk=v\n"), true) + 'x').canWriteBack());
    // UTF-16 without its mark: every other byte NUL. A stray NUL is only a byte.
    EXPECT_FALSE(
        ProfileDocument(utf16(QStringLiteral("[S]\nk=v\n"), false).sliced(2)).canWriteBack());

    EXPECT_TRUE(ProfileDocument(QByteArray("\xEF\xBB\xBF[S]\nk=v\n")).canWriteBack());
    EXPECT_TRUE(ProfileDocument(QByteArray("[S]\nk=\xE9t\xE9\n")).canWriteBack());
    EXPECT_TRUE(ProfileDocument(QByteArray("[S]\nk=a\0b\n", 10)).canWriteBack());
}

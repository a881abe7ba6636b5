/*
 * Checks the functions that turn settings text into values and back, with no window and no file on
 * disk. The StoredValues tests call them directly with literals. The StoredReads tests go through
 * a ProfileDocument built from bytes, so they also fix the order in which a raw value is unquoted,
 * cut and trimmed. Damaged text shows up either as 0, for property integers, or as no value, which
 * lets a default stand.
 */
#include "settings/stored_reads.h"
#include "settings/stored_values.h"

#include <gtest/gtest.h>

TEST(StoredValues, TrimRemovesControlCharactersAndBlanksAtBothEnds)
{
    EXPECT_EQ(trimStored(u"\t\x01 Euros \x1F\r"), QStringLiteral("Euros"));
    EXPECT_EQ(trimStored(u" a b "), QStringLiteral("a b"));
    EXPECT_EQ(trimStored(u"\u00A0x\u00A0"), QStringLiteral(u"\u00A0x\u00A0"));  // 160 is above 32
    EXPECT_EQ(trimStored(u"   "), QString());
}

TEST(StoredValues, IntegerPropertiesReadZeroWhenDamaged)
{
    struct Case {
        const char16_t* text;
        std::int32_t value;
    };
    // $ marks hexadecimal, so $ff is 15 × 16 + 15 = 255, while 0x10 counts as damaged here.
    // 2147483648, one past the largest 32-bit value, gives 0 instead of wrapping round. The
    // smallest value is written as a difference because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {u"1", 1},
        {u"  -3 ", -3},
        {u"+7", 7},
        {u"$1", 1},
        {u"$ff", 255},
        {u"65535", 65535},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"abc", 0},
        {u"", 0},
        {u"2147483648", 0},
        {u"1.5", 0},
        {u"0x10", 0},
        {u"1 2", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readStoredInteger(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(StoredValues, PlacementNumbersAlsoTakeZeroXHexadecimal)
{
    struct Case {
        const char16_t* text;
        std::optional<std::int32_t> value;
    };
    // No value is kept apart from 0, so that a damaged word can fall back on a default. A sign
    // goes with decimal digits only: -1 is read, -0x10 and -$10 are not.
    const Case cases[] = {
        {u"0x10", 16},
        {u"0X1f", 31},
        {u"$10", 16},
        {u" 2 ", 2},
        {u"-1", -1},
        {u"0x", std::nullopt},
        {u"zz", std::nullopt},
        {u"", std::nullopt},
        {u"-0x10", std::nullopt},
        {u"+0x10", std::nullopt},
        {u"-$10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readPlacementInteger(c.text), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(StoredValues, BooleansIgnoreCaseAndOtherTextGivesNoValue)
{
    EXPECT_EQ(readStoredBoolean(u"True"), true);
    EXPECT_EQ(readStoredBoolean(u" true "), true);
    EXPECT_EQ(readStoredBoolean(u"FALSE"), false);
    EXPECT_EQ(readStoredBoolean(u"1"), std::nullopt);
    EXPECT_EQ(readStoredBoolean(u""), std::nullopt);
    EXPECT_EQ(readStoredBoolean(u"Truee"), std::nullopt);
    EXPECT_EQ(writeStoredBoolean(true), QStringLiteral("True"));
    EXPECT_EQ(writeStoredBoolean(false), QStringLiteral("False"));
}

TEST(StoredValues, PositionsSplitAtRunsOfBlanksAndCommas)
{
    const Position defaults{10, 20, 30, 40};
    struct Case {
        const char16_t* text;
        Position position;
    };
    // Blanks and commas in a row count as one separator, so a,2,,b,4 holds four words. a and b are
    // damaged and take the defaults of their own places, giving 10,2,30,4. Missing words do the
    // same, and a fifth word is dropped.
    const Case cases[] = {
        {u"295,267,728,501", {295, 267, 728, 501}},
        {u"-1,-1,-3,-3", {-1, -1, -3, -3}},
        {u" 1 , 2,,3   4 ", {1, 2, 3, 4}},
        {u"1,2", {1, 2, 30, 40}},
        {u"a,2,,b,4", {10, 2, 30, 4}},
        {u"0x10,5,6,7,8", {16, 5, 6, 7}},
        {u"", {10, 20, 30, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readPosition(c.text, defaults), c.position)
            << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(writePosition({295, -267, 0, 501}), QStringLiteral("295,-267,0,501"));
    EXPECT_EQ(screenSuffix(1024, 768), QStringLiteral("(1024x768)"));
}

TEST(StoredValues, CutsNeverSplitASurrogatePair)
{
    EXPECT_EQ(cutText(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(cutText(QStringLiteral("ab"), 4), QStringLiteral("ab"));
    // The last character takes two UTF-16 units, the fourth and fifth here. A cut after four would
    // keep half of it, so the result ends one unit short of the limit.
    EXPECT_EQ(cutText(QStringLiteral(u"abc\U0001F600"), 4), QStringLiteral("abc"));
}

TEST(StoredReads, ValuesAreCutTo1023CharactersThenTrimmed)
{
    // 1 026 characters: the cut at 1 023 keeps the x's and one blank, which the trim then removes.
    // Trimming before the cut would leave that blank in place.
    const QByteArray longValue = QByteArray(1022, 'x') + "  yz";
    const ProfileDocument doc("[Tarvix]\nLabel3_Caption=  Francs \nLong=" + longValue + "\n");
    EXPECT_EQ(readStoredValue(doc, u"Tarvix", u"Label3_Caption"), QStringLiteral("Francs"));
    EXPECT_EQ(readStoredValue(doc, u"Tarvix", u"Long"), QString(1022, u'x'));
    EXPECT_EQ(readStoredValue(doc, u"Tarvix", u"Missing"), std::nullopt);
}

TEST(StoredReads, APositionKeyForThePresentScreenComesFirst)
{
    const ProfileDocument doc(
        "[Tarvix]\nNormPos(800x600)=1,2,3,4\nNormPos(1024x768)=\nNormPos=5,6,7,8\n");
    const QString key = QStringLiteral("NormPos");
    EXPECT_EQ(readPositionText(doc, u"Tarvix", key, screenSuffix(800, 600)),
              QStringLiteral("1,2,3,4"));
    // The key for this size exists but is empty, which lets the plain key answer.
    EXPECT_EQ(readPositionText(doc, u"Tarvix", key, screenSuffix(1024, 768)),
              QStringLiteral("5,6,7,8"));
    EXPECT_EQ(readPositionText(doc, u"Tarvix", key, screenSuffix(1920, 1080)),
              QStringLiteral("5,6,7,8"));
    EXPECT_EQ(readPositionText(doc, u"Tarvix", QStringLiteral("MinMaxPos"), screenSuffix(800, 600)),
              QString());
}

TEST(StoredValues, OnePairOfMatchingQuotesIsDropped)
{
    // Only the two outermost characters are compared, so "a" "b" loses its first and last quote
    // although they close different words. A lone quote stays, since a pair needs two characters.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"\"7,5\"", u"7,5"},     {u"'50'", u"50"},
        {u"\"\"", u""},           {u"''", u""},
        {u"\"\"x\"\"", u"\"x\""}, {u"\"x'", u"\"x'"},
        {u"\"", u"\""},           {u"'", u"'"},
        {u"x\"y\"", u"x\"y\""},   {u"\"a\" \"b\"", u"a\" \"b"},
        {u"True", u"True"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(unquoted(QStringView(text)), QStringView(expected))
            << QString::fromUtf16(text).toStdString();
}

// Values around the 1 023 characters the window storage reads of one: a longer one loses its end,
// then what the cut leaves at its end is trimmed, and a character outside the first plane is never
// cut in two.
TEST(StoredReads, ValuesOfAbout1023CharactersAreCutThere)
{
    struct Case {
        const char* name;
        QString stored;
        QString read;
    };
    const QString pair = QStringLiteral(u"\U0001F600");
    // The quoted case stores 1 025 characters and still yields 1 023, so the quotes go before the
    // cut. The limit counts UTF-16 units: 1 021 + 2 keeps the pair whole, while 1 022 + 2 passes
    // it by one and loses the pair.
    const Case cases[] = {
        {"1 022", QString(1022, u'x'), QString(1022, u'x')},
        {"1 023", QString(1023, u'x'), QString(1023, u'x')},
        {"1 024", QString(1024, u'x'), QString(1023, u'x')},
        {"1 025", QString(1025, u'x'), QString(1023, u'x')},
        {"1 024, a blank at 1 023", QString(1022, u'x') + QStringLiteral(" y"),
         QString(1022, u'x')},
        {"1 024, a blank at 1 024", QString(1023, u'x') + u' ', QString(1023, u'x')},
        {"quoted 1 023", u'"' + QString(1023, u'x') + u'"', QString(1023, u'x')},
        {"a pair across 1 023", QString(1022, u'x') + pair + u'y', QString(1022, u'x')},
        {"a pair ending at 1 023", QString(1021, u'x') + pair + u'y', QString(1021, u'x') + pair},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileDocument doc(("[Tarvix]\nLabel3_Caption=" + c.stored + u'\n').toUtf8());
        EXPECT_EQ(readStoredValue(doc, u"Tarvix", u"Label3_Caption"), c.read);
    }
}

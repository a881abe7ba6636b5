/*
 * Compares the decimal sign and thousands separator that the program takes from the locale
 * variables with those the C library gives, then checks how raw symbols become a pair and how text
 * passes to and from character sets. The regional tests set variables through a scoped
 * LocaleEnvironment and compare regionalSeparators() with librarySeparators(). The character set
 * tests name the set themselves, apart from the one for fromProcessCharset(), which depends on the
 * process locale. That locale is shared by all tests of the process, so a test that changes it
 * sets "C" again at its end.
 */
#include "conversion/locale_charset.h"
#include "conversion/regional_separators.h"
#include "tests/common/c_library_separators.h"
#include "tests/common/case_name.h"
#include "tests/common/locale_environment.h"
#include "tests/common/regional_locales.h"
#include "tests/common/required_locale.h"
#include "tests/conversion/separators_name.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace Qt::StringLiterals;

namespace {

// The pair the C library gives the locale, as the program must take it.
Separators librarySeparators(const std::string& name)
{
    const LibrarySymbols symbols = librarySymbols(name);
    // EXPECT rather than ASSERT: GoogleTest's ASSERT macros return without a value, so they cannot
    // stand in a function that returns one. Thousands may be empty, as in the C locale, but the
    // decimal sign may not.
    EXPECT_EQ(symbols.decimal.size(), 1u) << name;
    EXPECT_LE(symbols.thousands.size(), 1u) << name;
    return {libraryCharacter(symbols.decimal), libraryCharacter(symbols.thousands)};
}

class RegionalSeparatorsOfLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(RegionalSeparatorsOfLocale, AreTheCLibrarysForLcAll)
{
    const std::string name = GetParam();
    // regionalSeparators() takes the C locale's pair for a name the system lacks, as a test below
    // checks, so a missing locale has to end the test here with the folder searched. "C" needs no
    // look-up.
    ASSERT_TRUE(name == "C" || hasLocale(name))
        << "the " << name << " locale is missing (LOCPATH=" << localeFolder() << ")";
    const LocaleEnvironment environment{{"LC_ALL", name}};
    EXPECT_EQ(regionalSeparators(), librarySeparators(name));
}

INSTANTIATE_TEST_SUITE_P(Locales, RegionalSeparatorsOfLocale, ::testing::ValuesIn(regionalLocales),
                         [](const auto& test) { return caseNameOf(test.param); });

// The variables as the C library reads them for LC_NUMERIC: LC_ALL, then LC_NUMERIC, then LANG;
// LC_CTYPE and the process locale have nothing to say.
TEST(RegionalSeparators, FollowLcNumericNotLangNorLcCtype)
{
    // The three variables name locales with different pairs, so taking the wrong variable shows as
    // a wrong result.
    const LocaleEnvironment environment{
        {"LANG", "fr_FR.UTF-8"}, {"LC_NUMERIC", "de_CH.UTF-8"}, {"LC_CTYPE", "C"}};
    EXPECT_EQ(regionalSeparators(), librarySeparators("de_CH.UTF-8"));
}

TEST(RegionalSeparators, FollowLangWithoutLcNumeric)
{
    const LocaleEnvironment environment{{"LANG", "es_PE.UTF-8"}, {"LC_CTYPE", "fr_FR.UTF-8"}};
    EXPECT_EQ(regionalSeparators(), librarySeparators("es_PE.UTF-8"));
}

TEST(RegionalSeparators, IgnoreTheProcessLocale)
{
    // The process locale is set to something other than LC_ALL names, so that reading it would
    // show. A setlocale() that fails changes nothing, so the early return leaves no locale to
    // restore.
    ASSERT_NE(std::setlocale(LC_ALL, "en_US.UTF-8"), nullptr);
    const LocaleEnvironment environment{{"LC_ALL", "de_AT.UTF-8"}};
    EXPECT_EQ(regionalSeparators(), librarySeparators("de_AT.UTF-8"));
    std::setlocale(LC_ALL, "C");
}

// A name the system does not have leaves every program of the session in the C locale.
TEST(RegionalSeparators, OfAMissingLocaleAreTheCLocales)
{
    // The test rests on this name being absent; were it installed, the comparison with the C
    // locale would mean nothing.
    ASSERT_FALSE(hasLocale("fr_XX.UTF-8"));
    const LocaleEnvironment environment{{"LC_ALL", "fr_XX.UTF-8"}};
    const Separators c = librarySeparators("C");
    EXPECT_EQ(regionalSeparators(), c);
    // Pins the C locale's pair to fixed values: a point, and a null QChar for no grouping.
    EXPECT_EQ(c, (Separators{u'.', QChar()}));
}

// One row of the table. A nullopt symbol is one that could not be decoded, which is not the same
// as an empty one.
struct Symbols {
    const char* name;
    std::optional<QString> decimal;
    std::optional<QString> thousands;
    Separators expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Symbols.
void PrintTo(const Symbols& symbols, std::ostream* os)
{
    *os << symbols.name;
}

class SeparatorsFromSymbols : public ::testing::TestWithParam<Symbols> {};

TEST_P(SeparatorsFromSymbols, TakeOneCharacterOrTheDefault)
{
    EXPECT_EQ(Separators::fromSymbols(GetParam().decimal, GetParam().thousands),
              GetParam().expected);
}

// Each symbol falls back by itself: "::" is two characters, so the decimal becomes the default
// point, and two spaces become the default comma. An empty grouping is a valid answer, none, while
// an empty decimal is not. A grouping equal to the decimal sign is dropped, since "1,234" could
// then be read two ways.
INSTANTIATE_TEST_SUITE_P(
    Table, SeparatorsFromSymbols,
    ::testing::Values(
        Symbols{"OneCharacterEach", u","_s, u"\u202f"_s, {u',', u'\u202f'}},
        Symbols{"EmptyGroupingIsNoGrouping", u","_s, u""_s, {u',', QChar()}},
        Symbols{"LongerThanOneIsUnreadable", u"::"_s, u"  "_s, {u'.', u','}},
        Symbols{"UndecodedIsUnreadable", std::nullopt, std::nullopt, {u'.', u','}},
        Symbols{"EmptyDecimalIsUnreadable", u""_s, u"."_s, {u'.', QChar()}},
        Symbols{"GroupingWithTheDecimalSignIsNoGrouping", u","_s, u","_s, {u',', QChar()}}),
    [](const auto& test) { return std::string(test.param.name); });

// The locale's own character set, both ways.
struct Encoding {
    const char* name;
    const char* text;     // UTF-8
    const char* codeset;  // the set
    const char* tables;   // the LC_CTYPE locale whose transliteration is used
    QByteArray bytes;     // the text in the set
};

void PrintTo(const Encoding& encoding, std::ostream* os)
{
    *os << encoding.name;
}

class NearestInCharset : public ::testing::TestWithParam<Encoding> {};

TEST_P(NearestInCharset, KeepsWhatTheSetHasAndWritesTheNearestForTheRest)
{
    const Encoding& e = GetParam();
    ASSERT_TRUE(hasLocale(e.tables)) << e.tables << " (LOCPATH=" << localeFolder() << ")";
    // A locale object of its own leaves the process locale alone. The check after it is an EXPECT,
    // so freelocale() is reached even when the bytes differ.
    const locale_t tables = newlocale(LC_CTYPE_MASK, e.tables, locale_t{});
    const QString text = QString::fromUtf8(e.text);
    EXPECT_EQ(encodedNearest(text, e.codeset, tables), e.bytes);
    freelocale(tables);
}

// In Latin-9 the narrow space U+202F becomes 0xA0 and the ellipsis three points. "1\xa0" is a
// literal of its own because a hex escape takes every hex digit after it, here the 234 too.
INSTANTIATE_TEST_SUITE_P(
    Table, NearestInCharset,
    ::testing::Values(
        Encoding{"Utf8AsItIs", "1\u202f234,5 \u00e9 \u2026", "UTF-8", "fr_FR.UTF-8",
                 "1\u202f234,5 \u00e9 \u2026"},
        Encoding{"Latin9KeepsWhatItHas", "tarvelle\u00a0: \u00ab\u00a0\u00e9\u20ac\u00a0\u00bb",
                 "ISO-8859-15", "fr_FR@euro", "tarvelle\xa0: \xab\xa0\xe9\xa4\xa0\xbb"},
        // Latin-9 has the no-break space, if not the narrow one.
        Encoding{"Latin9NarrowNoBreakSpaceIsANoBreakSpace", "1\u202f234,50 \u2026", "ISO-8859-15",
                 "fr_FR@euro",
                 "1\xa0"
                 "234,50 ..."},
        Encoding{"AsciiLettersWithoutAccents",
                 "R\u00e9glages\u00a0: \u00ab\u00a0fen\u00eatre\u00a0\u00bb \u2019 \u0153",
                 "ANSI_X3.4-1968", "C.UTF-8", "Reglages : << fenetre >> ' oe"},
        Encoding{"ArabicSetKeepsArabicAndTakesAccentsOff",
                 "\u0633\u202f\u060c \u00e9\u00a0: \u00ab", "ISO-8859-6", "ar_EG",
                 "\xd3\xa0\xac e\xa0: <<"},
        Encoding{"NothingNearIsAQuestionMark", "a\u4e00b", "ANSI_X3.4-1968", "C.UTF-8", "a?b"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DecodedFrom, ReadsTheSetAndRefusesWhatItHasNot)
{
    EXPECT_EQ(decodedFrom("12\xa4", "ISO-8859-15"), QString::fromUtf8("12\u20ac"));
    EXPECT_EQ(decodedFrom("\xa0", "ISO-8859-1"), QString::fromUtf8("\u00a0"));
    EXPECT_EQ(decodedFrom("\xe2\x80\xaf", "UTF-8"), QString::fromUtf8("\u202f"));
    // Empty input is read as empty text, not refused: a nullopt would compare unequal to
    // QString().
    EXPECT_EQ(decodedFrom("", "ISO-8859-6"), QString());
    // The first two of the three bytes of U+202F: a sequence cut short is refused, not read in
    // part.
    EXPECT_EQ(decodedFrom("\xe2\x80", "UTF-8"), std::nullopt);
    // 0xA1 is no character of ISO-8859-6.
    EXPECT_EQ(decodedFrom("\xa1", "ISO-8859-6"), std::nullopt);
    EXPECT_EQ(decodedFrom("1", "NO-SUCH-SET"), std::nullopt);
}

// What the C library writes in the process's character set (strerror) reads as it is meant.
TEST(FromProcessCharset, ReadsTheProcessLocalesSet)
{
    ASSERT_NE(std::setlocale(LC_ALL, "fr_FR@euro"), nullptr) << "LOCPATH=" << localeFolder();
    EXPECT_EQ(fromProcessCharset("acc\xe9"
                                 "der \xa4"),
              QString::fromUtf8("acc\u00e9der \u20ac"));
    // The same word in the other encoding: é was the single byte 0xE9 above and is two bytes here,
    // so the set must follow the change of locale.
    ASSERT_NE(std::setlocale(LC_ALL, "fr_FR.UTF-8"), nullptr);
    EXPECT_EQ(fromProcessCharset("acc\u00e9der"), QString::fromUtf8("acc\u00e9der"));
    std::setlocale(LC_ALL, "C");
}

}  // namespace

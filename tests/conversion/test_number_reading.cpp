/*
 * Checks the conversion's text readers against tables: each table row becomes a gtest case that
 * passes its text to one reader and compares the optional result with the expected one, where an
 * empty optional means that the text must be refused. Expected numbers are long double literals or
 * numeric limits and are compared exactly, so the rows near the limits and around 2^64 rely on a
 * long double with a 64-bit significand and a largest value near 1.19E4932. The helpers before
 * each table print a failing row and build its test name. The last table covers the hint about a
 * foreign decimal separator, which is asked for with the same kind of text and separator.
 */
#include "conversion/number_reading.h"
#include "tests/common/case_name.h"

#include <gtest/gtest.h>

#include <QString>

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Ld = std::numeric_limits<long double>;

// One text, the decimal separator it is read with and the value it must give. An empty expected
// value means refusal, which is distinct from an expected 0.0: "," reads as zero while "" is
// refused.
struct ReadCase {
    QString text;
    char16_t separator;
    std::optional<long double> expected;
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter. The text is
// cut at 40 characters because some rows run to 100 000 digits.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << '"' << c.text.left(40).toStdString() << (c.text.size() > 40 ? "…" : "") << "\" sep '"
        << QString(QChar(c.separator)).toStdString() << '\'';
}

// "6Comma55957_SepComma": the text read, then the decimal separator it is read with.
std::string readCaseName(const ::testing::TestParamInfo<ReadCase>& info)
{
    // gtest requires names that are unique within a suite. The separator has to be part of the
    // name because the same text occurs with both: "6,55957" reads with a comma and is refused
    // with a point.
    return caseNameOf(info.param.text.toStdString()) + "_Sep"
           + caseNameOf(QString(QChar(info.param.separator)).toStdString());
}

class ReadNumber : public ::testing::TestWithParam<ReadCase> {};

// The presence of a value is compared before the value itself, so one body serves both the rows
// that must read and those that must fail.
TEST_P(ReadNumber, ReadsTheCorrectlyRoundedValueOrFails)
{
    const ReadCase& c = GetParam();
    const auto read = readNumber(c.text, QChar(c.separator));
    // An ASSERT leaves the test on a mismatch, so the dereference further down is reached only
    // when both optionals hold a value.
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(*read, *c.expected);  // exact: the reading must round correctly
    }
}

// QString's fill constructor takes the count first and the character second, the reverse of this
// helper's order.
QString repeated(char digit, int count)
{
    return QString(count, QChar(digit));
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadNumber,
    ::testing::Values(
        ReadCase{u"6,55957"_s, u',', 6.55957L}, ReadCase{u"6.55957"_s, u'.', 6.55957L},
        ReadCase{u"   +6,55957   "_s, u',', 6.55957L}, ReadCase{u"-6,55957"_s, u',', -6.55957L},
        ReadCase{u"0,655957E1"_s, u',', 6.55957L}, ReadCase{u"655957e-5"_s, u',', 6.55957L},
        ReadCase{u"12"_s, u',', 12.0L}, ReadCase{u"12,"_s, u',', 12.0L},
        ReadCase{u",5"_s, u',', 0.5L}, ReadCase{u","_s, u',', 0.0L}, ReadCase{u"-,"_s, u',', 0.0L},
        ReadCase{u",E7"_s, u',', 0.0L}, ReadCase{u"1E"_s, u',', 1.0L},
        ReadCase{u"1e+"_s, u',', 1.0L}, ReadCase{u"25E-2"_s, u',', 0.25L},
        ReadCase{u"000000000000000000000000000001,5"_s, u',', 1.5L},
        // A separator other than the regional one, or a grouping character, makes the text
        // unreadable.
        ReadCase{u"6.55957"_s, u',', std::nullopt}, ReadCase{u"6,55957"_s, u'.', std::nullopt},
        ReadCase{u"1 000,5"_s, u',', std::nullopt}, ReadCase{u"1\u202F000,5"_s, u',', std::nullopt},
        ReadCase{u"1,000.5"_s, u'.', std::nullopt}, ReadCase{u"1\u202F000"_s, u'\u202F', 1.0L},
        ReadCase{u""_s, u',', std::nullopt}, ReadCase{u"   "_s, u',', std::nullopt},
        ReadCase{u"-"_s, u',', std::nullopt}, ReadCase{u"+"_s, u',', std::nullopt},
        ReadCase{u"E5"_s, u',', std::nullopt}, ReadCase{u"\t5"_s, u',', std::nullopt},
        ReadCase{u"5\t"_s, u',', std::nullopt}, ReadCase{u"6,55957x"_s, u',', std::nullopt},
        ReadCase{u"6,5 5957"_s, u',', std::nullopt}, ReadCase{u"1,2,3"_s, u',', std::nullopt},
        ReadCase{u"--5"_s, u',', std::nullopt}, ReadCase{u"1E5E5"_s, u',', std::nullopt},
        ReadCase{u"1E--5"_s, u',', std::nullopt},
        ReadCase{u"\u0661\u0662"_s, u',', std::nullopt},  // digits of another script
        ReadCase{u"\uFF11"_s, u',', std::nullopt}),
    readCaseName);

// The limit applies to the exponent's value so far, not to its number of digits. In "1E5000" the
// digits 5, 0, 0 reach 500 and the last 0 is left over; in "1E4999" the value is 499 before the
// last 9, which is therefore taken. Leading zeros keep the value at 0, so a long run of them
// before the 5 still gives 1E5. An exponent that can be read may still put the number out of
// range: 1E4999 is refused as too large, while 1E-4999 becomes zero.
INSTANTIATE_TEST_SUITE_P(
    ExponentDigits, ReadNumber,
    ::testing::Values(
        ReadCase{u"1E500"_s, u',', 1e500L}, ReadCase{u"1E499"_s, u',', 1e499L},
        ReadCase{u"1E-500"_s, u',', 1e-500L},
        // Once the exponent has reached 500 the next digit is left over, so the text is unreadable.
        ReadCase{u"1E5000"_s, u',', std::nullopt}, ReadCase{u"1E-5000"_s, u',', std::nullopt},
        ReadCase{u"1E0000000000000000000000000000005"_s, u',', 1e5L},
        // Below 500 a further digit is still taken: 4999 is the largest exponent.
        ReadCase{u"1E4999"_s, u',', std::nullopt},
        ReadCase{u"0,0000000000000000000000000000000000000000000000001E4999"_s, u',', std::nullopt},
        ReadCase{u"1E-4999"_s, u',', 0.0L}),
    readCaseName);

// The two ends of the range are treated differently: a value above the largest long double is
// refused, but one too small to represent reads as zero. The smallest denormal is about
// 3.645E-4951, so half of it is about 1.823E-4951. That is why 1,9E-4951 rounds up to the denormal
// and 1,8E-4951 rounds down to zero.
INSTANTIATE_TEST_SUITE_P(
    Range, ReadNumber,
    ::testing::Values(ReadCase{u"1E4932"_s, u',', 1e4932L},
                      ReadCase{u"1,18973149535723176502E4932"_s, u',', Ld::max()},
                      ReadCase{u"-1,18973149535723176502E4932"_s, u',', -Ld::max()},
                      ReadCase{u"1,2E4932"_s, u',', std::nullopt},
                      ReadCase{u"-1E4933"_s, u',', std::nullopt},
                      ReadCase{u"3,3621031431120935063E-4932"_s, u',', Ld::min()},
                      ReadCase{u"1E-4940"_s, u',', 1e-4940L},  // denormal
                      ReadCase{u"3,6451995318824746025E-4951"_s, u',', Ld::denorm_min()},
                      ReadCase{u"-3,6451995318824746025E-4951"_s, u',', -Ld::denorm_min()},
                      ReadCase{u"1,9E-4951"_s, u',', Ld::denorm_min()},
                      ReadCase{u"1,8E-4951"_s, u',', 0.0L}, ReadCase{u"1E-4960"_s, u',', 0.0L}),
    readCaseName);

// 2^64 + 1 lies exactly halfway between 2^64 and 2^64 + 2; any non-zero digit after it, however
// far, must round up.
INSTANTIATE_TEST_SUITE_P(
    LongDigitRuns, ReadNumber,
    ::testing::Values(ReadCase{u"18446744073709551617"_s, u',', 18446744073709551616.0L},
                      ReadCase{u"18446744073709551617,"_s + repeated('0', 30000), u',',
                               18446744073709551616.0L},
                      ReadCase{u"18446744073709551617,"_s + repeated('0', 30000) + u'1', u',',
                               18446744073709551618.0L},
                      ReadCase{u"18446744073709551617"_s + repeated('0', 4979) + u"1E-4980"_s, u',',
                               18446744073709551618.0L},
                      ReadCase{u"18446744073709551617"_s + repeated('0', 4979) + u"0E-4980"_s, u',',
                               18446744073709551616.0L},
                      ReadCase{u"18446744073709551619"_s, u',', 18446744073709551620.0L},
                      ReadCase{u"1"_s + repeated('0', 4000), u',', 1e4000L},
                      ReadCase{u"1"_s + repeated('0', 100000), u',', std::nullopt},
                      ReadCase{u"0,"_s + repeated('0', 6000) + u"1E4999"_s, u',', 1e-1002L},
                      ReadCase{u"0,"_s + repeated('0', 100000) + u'1', u',', 0.0L},
                      ReadCase{repeated('9', 50000), u',', std::nullopt}),
    readCaseName);

// Up to 19 digits and powers of ten up to 10^27 are converted by one exact operation, the rest
// by the general conversion; both sides of each limit must give the correctly rounded value.
INSTANTIATE_TEST_SUITE_P(
    ExactOperationLimits, ReadNumber,
    ::testing::Values(ReadCase{u"1E27"_s, u',', 1e27L}, ReadCase{u"1E28"_s, u',', 1e28L},
                      ReadCase{u"3E-27"_s, u',', 3e-27L}, ReadCase{u"3E-28"_s, u',', 3e-28L},
                      ReadCase{u"1234567890123456789"_s, u',', 1234567890123456789.0L},
                      ReadCase{u"12345678901234567891"_s, u',', 12345678901234567891.0L},
                      ReadCase{u"0,1234567890123456789"_s, u',', 0.1234567890123456789L},
                      ReadCase{u"0,12345678901234567891"_s, u',', 0.12345678901234567891L},
                      ReadCase{u"1234567890123456789000000000,000"_s, u',', 1234567890123456789e9L},
                      ReadCase{u"9999999999999999999E27"_s, u',', 9999999999999999999e27L},
                      ReadCase{u"9999999999999999999E-27"_s, u',', 9999999999999999999e-27L},
                      ReadCase{u"1,00000000000000000000000000000000000000001"_s, u',',
                               1.00000000000000000000000000000000000000001L},
                      ReadCase{u"0,3"_s, u',', 0.3L}, ReadCase{u"-0,1"_s, u',', -0.1L}),
    readCaseName);

// Here the sign stands before digits that are all zero, which is still a readable number, unlike a
// sign on its own.
TEST(ReadNumberSign, NegativeZeroReadsAsZero)
{
    const auto read = readNumber(u"-0,000", u',');
    ASSERT_TRUE(read);
    // -0.0 and 0.0 compare equal, so this holds whichever sign the zero carries.
    EXPECT_EQ(*read, 0.0L);
}

// A text and the 32-bit value it must give, or an empty optional where it must be refused.
struct IntegerCase {
    QString text;
    std::optional<std::int32_t> expected;
};

void PrintTo(const IntegerCase& c, std::ostream* os)
{
    *os << '"' << c.text.toStdString() << '"';
}

// The name comes from the text alone, so a text may stand in the table only once; gtest does not
// accept two cases of the same name.
std::string integerCaseName(const ::testing::TestParamInfo<IntegerCase>& info)
{
    return caseNameOf(info.param.text.toStdString());
}

class ReadInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadInteger, ReadsA32BitIntegerOrFails)
{
    // Optionals compare as a whole: two empty ones are equal, and an empty one differs from any
    // value, even 0. No separate check for a value is needed before the comparison.
    EXPECT_EQ(readInteger(GetParam().text), GetParam().expected);
}

// Decimal texts must fit the signed range, so -2147483648 reads and 2147483648 does not. After "$"
// the digits are hexadecimal in either case and fill the 32 bits as a pattern: $FFFFFFFF gives -1,
// and $100000000 needs a 33rd bit and is refused. Leading zeros do not count towards either limit.
// Spaces are accepted in front but, unlike in readNumber, not behind, and a sign cannot be
// combined with "$" in either order.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadInteger,
    ::testing::Values(IntegerCase{u"2"_s, 2}, IntegerCase{u"   7"_s, 7}, IntegerCase{u"+4"_s, 4},
                      IntegerCase{u"-3"_s, -3}, IntegerCase{u"0005"_s, 5},
                      IntegerCase{u"2147483647"_s, 2147483647},
                      IntegerCase{u"-2147483648"_s, std::numeric_limits<std::int32_t>::min()},
                      IntegerCase{u"00000000000000000002147483647"_s, 2147483647},
                      IntegerCase{u"$1F"_s, 31}, IntegerCase{u"  $ff"_s, 255},
                      IntegerCase{u"$7FFFFFFF"_s, 2147483647}, IntegerCase{u"$FFFFFFFF"_s, -1},
                      IntegerCase{u"$0000000000A"_s, 10},
                      IntegerCase{u"2147483648"_s, std::nullopt},
                      IntegerCase{u"-2147483649"_s, std::nullopt},
                      IntegerCase{u"99999999999999999999999"_s, std::nullopt},
                      IntegerCase{u"$100000000"_s, std::nullopt}, IntegerCase{u""_s, std::nullopt},
                      IntegerCase{u"  "_s, std::nullopt}, IntegerCase{u"-"_s, std::nullopt},
                      IntegerCase{u"$"_s, std::nullopt}, IntegerCase{u"-$5"_s, std::nullopt},
                      IntegerCase{u"$-5"_s, std::nullopt}, IntegerCase{u"5 "_s, std::nullopt},
                      IntegerCase{u"$G"_s, std::nullopt}, IntegerCase{u"0x10"_s, std::nullopt},
                      IntegerCase{u"3.0"_s, std::nullopt}, IntegerCase{u"abc"_s, std::nullopt},
                      IntegerCase{u"\u0663"_s, std::nullopt}),
    integerCaseName);

// The hint for a refused rate names another locale's decimal separator only where the text is a
// number written with one, never where it may be a grouped whole number or something else.
struct OtherSeparatorCase {
    // Used directly as the gtest case name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    QString text;
    // The decimal separator in force, with which the text was meant to be read.
    char16_t current;
    // The separator that the hint should name, or empty when there should be no hint.
    std::optional<QChar> expected;
};

void PrintTo(const OtherSeparatorCase& c, std::ostream* os)
{
    *os << c.name;
}

class OtherDecimalSeparator : public ::testing::TestWithParam<OtherSeparatorCase> {};

// The optional is compared whole, so a row fails both when a hint is missing and when one is given
// without cause.
TEST_P(OtherDecimalSeparator, IsNamedOnlyForANumberWrittenWithIt)
{
    EXPECT_EQ(otherDecimalSeparator(GetParam().text, GetParam().current), GetParam().expected);
}

// The number of digits after the foreign separator decides the doubtful cases. "1.000" and
// "-12,500" have exactly three and may be grouped whole numbers, so nothing is named; "1.0005" has
// four, which no grouping gives, so the point is named. A text that reads with the current
// separator, such as "6,5" with a comma, needs no hint. A sign, an exponent or spaces at the ends
// do not stop a text from being judged.
INSTANTIATE_TEST_SUITE_P(
    Table, OtherDecimalSeparator,
    ::testing::Values(
        OtherSeparatorCase{"PointWhereAComma", u"6.55957"_s, u',', QChar(u'.')},
        OtherSeparatorCase{"CommaWhereAPoint", u" 6,55957 "_s, u'.', QChar(u',')},
        OtherSeparatorCase{"ArabicWhereAComma", u"6\u066b55957"_s, u',', QChar(u'\u066b')},
        OtherSeparatorCase{"WithExponent", u"0,655957E1"_s, u'.', QChar(u',')},
        OtherSeparatorCase{"ReadsWithTheCurrentOne", u"6,5"_s, u',', std::nullopt},
        OtherSeparatorCase{"NarrowSpaceGroupedThousand", u"1\u202f000"_s, u',', std::nullopt},
        OtherSeparatorCase{"SpaceGroupedThousand", u"1 000"_s, u',', std::nullopt},
        OtherSeparatorCase{"PointGroupedThousand", u"1.000"_s, u',', std::nullopt},
        OtherSeparatorCase{"CommaGroupedThousand", u"-12,500"_s, u'.', std::nullopt},
        OtherSeparatorCase{"Hexadecimal", u"0x10"_s, u',', std::nullopt},
        OtherSeparatorCase{"ApostropheIsNoDecimalSeparator", u"6'5"_s, u'.', std::nullopt},
        OtherSeparatorCase{"TwoPoints", u"6.5.5"_s, u',', std::nullopt},
        OtherSeparatorCase{"Letters", u"abc"_s, u',', std::nullopt},
        OtherSeparatorCase{"FourDigitsAfterAreNoGroup", u"1.0005"_s, u',', QChar(u'.')}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

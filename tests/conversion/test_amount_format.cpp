/*
 * Checks the texts formatAmount() writes and the counts maskDecimals() reads, against results
 * spelled out by hand. A FormatCase row holds one input with its expected text, and the single
 * FormatAmount body compares the two; the suites differ in the rule their rows exercise, from
 * plain grouping through rounding and carries to general notation. PrintTo() and formatCaseName()
 * turn the same row into the failure message and the case name. Cases share nothing but the
 * constant separator pairs, so they can run in any order. The largest and smallest values need a
 * long double with the exponent range of the 80-bit extended format.
 */
#include "conversion/amount_format.h"
#include "tests/common/case_name.h"
#include "tests/conversion/qstring_printer.h"
#include "tests/conversion/separators_name.h"

#include <gtest/gtest.h>

#include <QString>

#include <charconv>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const Separators french{u',', u' '};
const Separators english{u'.', u','};
// The thousands separator is a narrow no-break space, outside ASCII and Latin-1: it must reach the
// text as the same character, not as a plain space.
const Separators narrow{u',', u'\u202F'};
// A null thousands separator turns grouping off: 1234567.891 at two decimals gives 1234567,89.
const Separators ungrouped{u',', QChar()};

struct FormatCase {
    // Rows need the L suffix. 1.005 as a double is 1.00499999999999989 at 18 digits and would
    // round to 1,00, while 1.005L rounds to 1,01 as its row expects.
    long double value;
    int decimals;
    Separators separators;
    QString expected;
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the namespace of
// FormatCase; without it a failure would show the raw bytes of the row.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    char text[64];
    // 21 significant digits tell any two 80-bit extended values apart, so 0.1249999999999999999L
    // is not printed as 0.125. Even the longest such text, with sign and four-digit exponent, fits
    // the buffer.
    std::snprintf(text, sizeof text, "%.21Lg", c.value);
    *os << text << " with " << c.decimals << " decimals";
}

// "1Dot005_2Decimals_CommaSpace": the shortest text that reads back as the value, the decimals and
// the separators.
std::string formatCaseName(const ::testing::TestParamInfo<FormatCase>& info)
{
    char value[64];
    // to_chars() writes no terminating zero, so the returned end pointer is what bounds the text
    // below.
    const char* end = std::to_chars(value, value + sizeof value, info.param.value).ptr;
    // Names within a suite must be unique, and GoogleTest stops on a duplicate. Value, decimals
    // and separators together keep rows such as 1.5e20 with french and 1.5e20 with english apart;
    // two rows that differ in the expected text alone would clash.
    return caseNameOf(std::string_view(value, static_cast<std::size_t>(end - value))) + "_"
           + std::to_string(info.param.decimals) + "Decimals_"
           + separatorsName(info.param.separators);
}

// Has no state of its own: it exists so that several suites, each with its own prefix, can feed
// the same test body.
class FormatAmount : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatAmount, WritesTheMaskedAmount)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatAmount(c.value, c.decimals, c.separators), c.expected);
}

// Groups are counted from the right and get no separator in front of the first: 123456 becomes 123
// 456,00. Digits past the mask round the last one kept: 6.55957 at four decimals drops the 7 and
// turns 6,5595 into 6,5596.
INSTANTIATE_TEST_SUITE_P(
    Plain, FormatAmount,
    ::testing::Values(
        FormatCase{0.0L, 2, french, u"0,00"_s}, FormatCase{0.0L, 5, french, u"0,00000"_s},
        FormatCase{7.0L, 2, french, u"7,00"_s}, FormatCase{0.5L, 3, french, u"0,500"_s},
        FormatCase{123.0L, 2, french, u"123,00"_s}, FormatCase{1234.0L, 2, french, u"1 234,00"_s},
        FormatCase{1234567.891L, 2, french, u"1 234 567,89"_s},
        FormatCase{1234567.891L, 2, english, u"1,234,567.89"_s},
        FormatCase{1234567.891L, 2, narrow, u"1\u202F234\u202F567,89"_s},
        FormatCase{1234567.891L, 2, ungrouped, u"1234567,89"_s},
        FormatCase{123456.0L, 2, french, u"123 456,00"_s},
        FormatCase{1234.0L, 0, french, u"1 234"_s}, FormatCase{6.55957L, 5, french, u"6,55957"_s},
        FormatCase{6.55957L, 4, french, u"6,5596"_s}, FormatCase{-5.5L, 2, french, u"-5,50"_s},
        FormatCase{-1234567.5L, 3, english, u"-1,234,567.500"_s}),
    formatCaseName);

// An exact half rounds away from zero at every mask, also when the half only appears at 18 digits.
INSTANTIATE_TEST_SUITE_P(Halves, FormatAmount,
                         ::testing::Values(FormatCase{0.125L, 2, french, u"0,13"_s},
                                           FormatCase{0.0625L, 3, french, u"0,063"_s},
                                           FormatCase{0.03125L, 4, french, u"0,0313"_s},
                                           FormatCase{0.015625L, 5, french, u"0,01563"_s},
                                           FormatCase{-0.125L, 2, french, u"-0,13"_s},
                                           FormatCase{0.5L, 0, french, u"1"_s},
                                           FormatCase{1.005L, 2, french, u"1,01"_s},
                                           FormatCase{1.0005L, 3, french, u"1,001"_s},
                                           FormatCase{1.00005L, 4, french, u"1,0001"_s},
                                           FormatCase{1.000005L, 5, french, u"1,00001"_s},
                                           FormatCase{2.675L, 2, french, u"2,68"_s},
                                           FormatCase{0.1249999L, 2, french, u"0,12"_s},
                                           FormatCase{1.0049999999L, 2, french, u"1,00"_s},
                                           FormatCase{1.0000049999L, 5, french, u"1,00000"_s}),
                         formatCaseName);

// The 18th significant digit decides; what lies beyond it is rounded away first.
INSTANTIATE_TEST_SUITE_P(
    EighteenDigits, FormatAmount,
    ::testing::Values(FormatCase{0.124999999999999999L, 2, french, u"0,12"_s},
                      FormatCase{0.1249999999999999999L, 2, french, u"0,13"_s},
                      FormatCase{12345678901234567.8L, 2, french, u"12 345 678 901 234 567,80"_s},
                      FormatCase{1.23456789012345678L, 5, french, u"1,23457"_s},
                      FormatCase{0.000004L, 5, french, u"0,00000"_s},
                      FormatCase{0.000005L, 5, french, u"0,00001"_s},
                      FormatCase{0.000004999999999999999999L, 5, french, u"0,00001"_s},
                      FormatCase{0.00000499999999999999L, 5, french, u"0,00000"_s},
                      FormatCase{5e-19L, 18, french, u"0,000000000000000001"_s},
                      FormatCase{4e-19L, 18, french, u"0,000000000000000000"_s},
                      FormatCase{1e-4950L, 2, french, u"0,00"_s}),
    formatCaseName);

// Rounding can lengthen the integer part, so grouping has to follow it: 999999.995 at two decimals
// becomes 1000000.00, which now needs two separators instead of one. In the last row 17 nines and
// a half grow to 10^17, whose 18 digits still fit plain notation.
INSTANTIATE_TEST_SUITE_P(Carries, FormatAmount,
                         ::testing::Values(FormatCase{999999.995L, 2, french, u"1 000 000,00"_s},
                                           FormatCase{-999999.995L, 2, french, u"-1 000 000,00"_s},
                                           FormatCase{999.9995L, 3, french, u"1 000,000"_s},
                                           FormatCase{99999.99995L, 4, english, u"100,000.0000"_s},
                                           FormatCase{99999.999995L, 5, french, u"100 000,00000"_s},
                                           FormatCase{9.5L, 0, french, u"10"_s},
                                           FormatCase{0.995L, 2, french, u"1,00"_s},
                                           FormatCase{99999999999999999.5L, 0, french,
                                                      u"100 000 000 000 000 000"_s}),
                         formatCaseName);

// A negative amount that shows as zero is written without a sign.
INSTANTIATE_TEST_SUITE_P(NegativeZero, FormatAmount,
                         ::testing::Values(FormatCase{-0.0L, 2, french, u"0,00"_s},
                                           FormatCase{-0.001L, 2, french, u"0,00"_s},
                                           FormatCase{-0.004999L, 2, french, u"0,00"_s},
                                           FormatCase{-0.005L, 2, french, u"-0,01"_s},
                                           FormatCase{-1e-30L, 5, french, u"0,00000"_s}),
                         formatCaseName);

// From 10^18 up: general notation, 15 of the 18 digits, a dropped 5 rounding up, trailing zeros
// dropped.
INSTANTIATE_TEST_SUITE_P(
    GeneralNotation, FormatAmount,
    ::testing::Values(
        FormatCase{999999999999999999.0L, 2, french, u"999 999 999 999 999 999,00"_s},
        FormatCase{999999999999999999.5L, 2, french, u"1E18"_s},
        FormatCase{1e18L, 2, french, u"1E18"_s}, FormatCase{1e18L, 5, english, u"1E18"_s},
        FormatCase{-1e18L, 2, french, u"-1E18"_s}, FormatCase{1.5e20L, 2, french, u"1,5E20"_s},
        FormatCase{1.5e20L, 2, english, u"1.5E20"_s}, FormatCase{-1.5e20L, 2, french, u"-1,5E20"_s},
        FormatCase{1234567890123456789.0L, 2, french, u"1,23456789012346E18"_s},
        FormatCase{1000000000000005000.0L, 2, french, u"1,00000000000001E18"_s},
        FormatCase{1000000000000004999.0L, 2, french, u"1,00000000000001E18"_s},
        FormatCase{1000000000000004949.0L, 2, french, u"1E18"_s},
        FormatCase{9999999999999995000.0L, 2, french, u"1E19"_s},
        FormatCase{18446744073709551615.0L, 2, french, u"1,84467440737096E19"_s},
        FormatCase{18446744073709551616.0L, 2, french, u"1,84467440737096E19"_s},
        FormatCase{1e4000L, 2, french, u"1E4000"_s},
        FormatCase{std::numeric_limits<long double>::max(), 2, french, u"1,18973149535723E4932"_s},
        FormatCase{-std::numeric_limits<long double>::max(), 5, english,
                   u"-1.18973149535723E4932"_s}),
    formatCaseName);

TEST(MaskDecimals, CountsTheZerosAfterThePoint)
{
    EXPECT_EQ(maskDecimals(u"0.00"), 2);
    EXPECT_EQ(maskDecimals(u"0.000"), 3);
    EXPECT_EQ(maskDecimals(u"0.0000"), 4);
    EXPECT_EQ(maskDecimals(u"0.00000"), 5);
    EXPECT_EQ(maskDecimals(u"0"), 0);
    // An empty mask has no point and so no decimals, the same as "0".
    EXPECT_EQ(maskDecimals(u""), 0);
    // Zeros are counted, not characters: of the three characters after the first point, the second
    // point is passed over and two zeros remain.
    EXPECT_EQ(maskDecimals(u"00.0.0"), 2);
    // Forty zeros are capped at 18, the largest count formatAmount() works with.
    EXPECT_EQ(maskDecimals(u"0."_s + QString(40, QChar(u'0'))), 18);
}

TEST(FormatAmountDecimals, OutOfRangeCountsAreClamped)
{
    // -3 is taken as 0 decimals, and the half in 1.5 then rounds away from zero to 2.
    EXPECT_EQ(formatAmount(1.5L, -3, french), u"2"_s);
    // 40 is taken as 18 decimals: the 5 followed by 17 zeros.
    EXPECT_EQ(formatAmount(0.5L, 40, french), u"0,500000000000000000"_s);
}

}  // namespace

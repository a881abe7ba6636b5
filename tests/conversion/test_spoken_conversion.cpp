/*
 * Checks the words spoken for a converted amount. Each row gives the amount in both currencies,
 * and the index picks the one converted from: with 0, 41,00 francs are said as "6,25 euros". An
 * index of -1 stands for no currency and gives no words.
 */
#include "conversion/conversion_texts.h"
#include "tests/common/case_name.h"
#include "tests/conversion/qstring_printer.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// The amounts are texts as displayed, grouping included, and `decimal` tells which sign in them
// starts the decimals.
struct SpokenCase {
    int currencyIndex;
    const char* francs;
    const char* euros;
    QChar decimal;
    const char* spoken;
};

void PrintTo(const SpokenCase& c, std::ostream* os)
{
    *os << "currency " << c.currencyIndex << ": " << c.francs << " F, " << c.euros << " EUR";
}

class SpokenConversion : public ::testing::TestWithParam<SpokenCase> {};

// The converted amount is said as displayed, with its currency; French puts amounts below two in
// the singular, whatever separates the thousands or the decimals.
TEST_P(SpokenConversion, SaysTheConvertedAmountWithItsCurrency)
{
    const SpokenCase& c = GetParam();
    EXPECT_EQ(spokenConversion(currencyAt(c.currencyIndex), QString::fromUtf8(c.francs),
                               QString::fromUtf8(c.euros), c.decimal),
              QString::fromUtf8(c.spoken));
}

// "1,50" is singular and "2,00" plural. "1,001.01" with a point as decimal sign is a thousand and
// one, so plural; taking its comma for the decimal sign would make it singular.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpokenConversion,
    ::testing::Values(SpokenCase{0, "41,00", "6,25", u',', "6,25 euros"},
                      SpokenCase{1, "268,94", "41,00", u',', "268,94 francs"},
                      SpokenCase{0, "6,56", "1,00", u',', "1,00 euro"},
                      SpokenCase{0, "9,84", "1,50", u',', "1,50 euro"},
                      SpokenCase{0, "0,50", "0,08", u',', "0,08 euro"},
                      SpokenCase{1, "0,00", "0,00", u',', "0,00 franc"},
                      SpokenCase{0, "13,12", "2,00", u',', "2,00 euros"},
                      SpokenCase{0, "65,60", "10,00", u',', "10,00 euros"},
                      SpokenCase{1, "6\u202F559,57", "1\u202F000,00", u',', "6\u202F559,57 francs"},
                      SpokenCase{1, "1,001.01", "152.60", u'.', "1,001.01 francs"},
                      SpokenCase{1, "7.87", "1.20", u'.', "7.87 francs"},
                      SpokenCase{1, "6,55957", "1,00000", u',', "6,55957 francs"},
                      SpokenCase{-1, "1,00", "1,00", u',', ""}),
    [](const auto& test) {
        // GoogleTest wants case names that are unique and not empty, hence "nothing" for the row
        // without words.
        return (test.param.currencyIndex == 0   ? std::string("Francs_")
                : test.param.currencyIndex == 1 ? std::string("Euros_")
                                                : std::string("NoCurrency_"))
               + caseNameOf(test.param.spoken[0] ? test.param.spoken : "nothing");
    });

}  // namespace

/*
 * Drives the conversion model as its controls would: a test puts values into the rate, the choices
 * and the sliders, triggers a recomputation through a handler or directly, then looks at the two
 * amount labels and at what the window recorded. The separators held by the window govern both how
 * the rate is read and how amounts are written, so tests that change them must also supply a rate
 * in the new form unless they want it refused. The expected order within a recomputation is the
 * rate check with its message, then the amount converted from, then the colour and the text of the
 * converted amount. The overflow and no-choice tests depend on that order.
 */
#include "tests/conversion/engine_fixture.h"

#include "tests/common/case_name.h"
#include "tests/conversion/separators_name.h"

#include "conversion/amount_format.h"
#include "conversion/number_reading.h"
#include "conversion/program_error.h"

#include <clocale>

using namespace Qt::StringLiterals;

namespace {

// One conversion and both captions it must give. Currency 0 converts francs into euros by dividing
// by the rate, and currency 1 converts euros into francs by multiplying. With currency 1, 1000000
// units and 99 hundredths, 1 000 000.99 × 6.55957 is 6 559 576.49 at two decimals.
struct WorkedValue {
    int currency;
    int units;
    int hundredths;
    int decimals;
    // The views point at string literals, which live as long as the program, so no row has to own
    // its text.
    QStringView francs;
    QStringView euros;
};

// Worked values at the default rate, written with "," as decimal and " " as thousands separator.
const WorkedValue workedValues[] = {
    {0, 100, 0, 2, u"100,00", u"15,24"},
    {0, 100, 0, 5, u"100,00000", u"15,24490"},
    {0, 1000000, 99, 2, u"1 000 000,99", u"152 449,17"},
    {0, 1000000, 99, 5, u"1 000 000,99000", u"152 449,16816"},
    {0, 1, 0, 5, u"1,00000", u"0,15245"},
    {1, 1, 0, 2, u"6,56", u"1,00"},
    {1, 1, 0, 5, u"6,55957", u"1,00000"},
    {1, 0, 1, 2, u"0,07", u"0,01"},
    {1, 0, 1, 5, u"0,06560", u"0,01000"},
    {1, 1000000, 99, 2, u"6 559 576,49", u"1 000 000,99"},
    {0, 0, 0, 2, u"0,00", u"0,00"},
    {1, 0, 0, 2, u"0,00", u"0,00"},
};

// Runs every worked value through the handlers, with both kinds of separators, and returns the
// first mismatch as a readable text (empty when all match).
QString runWorkedValues()
{
    // The rows are written once with comma and space; localised() turns the expected texts into
    // the form for each pass.
    for (const Separators& separators : {commaSpace, pointComma}) {
        for (const WorkedValue& row : workedValues) {
            // Each row gets a new window and model, so no caption, colour or message count carries
            // over from the row before. The window is declared first and so is destroyed after the
            // model that was given it.
            CountingWindow window;
            window.current = separators;
            ConversionModel model(window);
            // The rate must be written with the separators of this pass. Otherwise it would be
            // refused and the message would count as a mismatch below.
            model.rateText = texts::defaultRate(separators);
            model.scaleChoice.setItemIndex(scaleFor(row.units));
            model.currencyChoice.setItemIndex(row.currency);
            model.unitsSlider.setValue(row.units);
            model.hundredthsSlider.setValue(row.hundredths);
            model.decimalsTag = row.decimals;
            // Called once all the values are in place; the captions are looked at only after this.
            model.storedValuesRestored();

            const QString francs = localised(row.francs, separators);
            const QString euros = localised(row.euros, separators);
            // The amount converted from is yellow and the result lime, so the colours swap with
            // the currency.
            const Colour francsColour = row.currency == 0 ? clYellow : clLime;
            const Colour eurosColour = row.currency == 0 ? clLime : clYellow;
            // A message is a mismatch too: a refused rate is replaced by the default, so the
            // captions alone could still be right.
            if (model.francsAmount.caption != francs || model.eurosAmount.caption != euros
                || model.francsAmount.color != francsColour
                || model.eurosAmount.color != eurosColour || window.messages() != 0) {
                // The last arg() call takes four strings and fills %6 to %9 in one pass, so their
                // order must follow the placeholders.
                return QStringLiteral("currency %1, %2 and %3, %4 decimals, separator '%5': got %6 "
                                      "/ %7, expected %8 / %9")
                    .arg(row.currency)
                    .arg(row.units)
                    .arg(row.hundredths)
                    .arg(row.decimals)
                    .arg(separators.decimal)
                    .arg(model.francsAmount.caption, model.eurosAmount.caption, francs, euros);
            }
        }
    }
    return {};
}

TEST(WorkedValues, BothDisplaysMatchWithCommaAndPoint)
{
    // On a mismatch gtest prints the returned text, which names the row and the separators that
    // failed.
    EXPECT_EQ(runWorkedValues(), QString());
}

// The user's LC_NUMERIC (set by the toolkit from the environment) must not change any reading or
// writing: under a French locale a C-library reader would take a comma and refuse a point.
class CLocaleGuard {
public:
    // Runs even when an ASSERT leaves the test early, so the French locale does not reach the
    // tests that follow in the same process.
    ~CLocaleGuard() { std::setlocale(LC_ALL, "C"); }
};

TEST(WorkedValues, UnchangedUnderAFrenchCLocale)
{
    // Created before the locale is changed, so that every way out of the test puts it back.
    CLocaleGuard guard;
    // setlocale returns null and changes nothing when the locale is unavailable. Without this
    // check the test would then pass under the "C" locale and prove nothing.
    ASSERT_NE(std::setlocale(LC_ALL, "fr_FR.UTF-8"), nullptr)
        << "the fr_FR.UTF-8 locale is installed";
    EXPECT_EQ(runWorkedValues(), QString());

    const auto point = readNumber(u"6.55957", u'.');
    ASSERT_TRUE(point);
    EXPECT_EQ(*point, 6.55957L);
    // The refusal matters as much as the reading above: a reader that followed the French locale
    // would take this comma.
    EXPECT_FALSE(readNumber(u"6,55957", u'.'));
    EXPECT_EQ(readNumber(u"3,3E-4950", u','), 3.3e-4950L);  // the denormal path too
    EXPECT_EQ(formatAmount(1.5e20L, 2, pointComma), u"1.5E20"_s);
    EXPECT_EQ(formatAmount(1234.5L, 2, pointComma), u"1,234.50"_s);
}

// ---- the rate check ----

struct RateCase {
    QStringView rate;  // "," stands for the decimal separator
    // Whether the rate is kept. A text can be readable and still unusable, as zero and negative
    // rates are.
    bool usable;
};

// A rate typed under regional settings with these separators.
struct TypedRate {
    RateCase rateCase;
    Separators separators;
};

void PrintTo(const TypedRate& typed, std::ostream* os)
{
    *os << "rate '" << localisedRate(typed.rateCase.rate, typed.separators).toStdString()
        << "' with ";
    PrintTo(typed.separators, os);
    *os << " -> " << (typed.rateCase.usable ? "usable" : "unusable");
}

// EngineTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class RateCheck : public EngineTest, public ::testing::WithParamInterface<TypedRate> {
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam() can already be used
    // here.
    RateCheck() : EngineTest(GetParam().separators) {}
};

TEST_P(RateCheck, UnusableRateIsReportedOnceAndReplacedByTheDefault)
{
    const auto& [rateCase, separators] = GetParam();
    // The units start at 99 so that setting them to 100 below is a real change.
    prepare(0, 99, 0, 2);
    const QString typed = localisedRate(rateCase.rate, separators);
    model.rateText = typed;

    model.unitsSlider.setValue(100);

    if (rateCase.usable) {
        EXPECT_TRUE(window.calls.isEmpty());
        // A usable rate stays exactly as typed: its spaces, plus sign or exponent are not tidied
        // into the default form.
        EXPECT_EQ(model.rateText, typed);
    } else {
        // Comparing the whole list of calls proves that there was one message and no other
        // recorded call.
        EXPECT_EQ(window.calls, QStringList({u"message:"_s + texts::rateMessage}));
        EXPECT_EQ(model.rateText, texts::defaultRate(separators));
    }
    // Either way the conversion is made at 6.55957 in the same call.
    EXPECT_EQ(model.francsAmount.caption, localised(u"100,00", separators));
    EXPECT_EQ(model.eurosAmount.caption, localised(u"15,24", separators));
    // Putting the default rate in place must not set off a second recomputation.
    EXPECT_EQ(window.recomputes, 1);
}

std::vector<TypedRate> typedRates()
{
    // Every usable text here has the value 6.55957, the same as the default rate, which is why the
    // test can expect the same amounts for all rows. The unusable ones include numbers that read
    // well but are zero or negative, and "," which reads as zero.
    const RateCase rates[] = {
        {u"0", false},        {u"0,000", false},     {u"-6,55957", false}, {u"", false},
        {u",", false},        {u"6,55957x", false},  {u"6,55 957", false}, {u"abc", false},
        {u"  6,55957", true}, {u"6,55957   ", true}, {u"+6,55957", true},  {u"0,655957E1", true},
        {u"655957e-5", true},
    };
    std::vector<TypedRate> typed;
    // Thirteen rates under two kinds of separators give 26 cases.
    for (const RateCase& rate : rates)
        for (const Separators& separators : {commaSpace, pointComma})
            typed.push_back({rate, separators});
    return typed;
}

// The separators are part of the name because texts without a decimal separator, such as "0" or
// "abc", are the same under both kinds.
INSTANTIATE_TEST_SUITE_P(Rates, RateCheck, ::testing::ValuesIn(typedRates()), [](const auto& test) {
    const Separators& separators = test.param.separators;
    return caseNameOf(localisedRate(test.param.rateCase.rate, separators).toStdString()) + "_"
           + separatorsName(separators);
});

TEST_F(EngineTest, RateWithThePointIsRefusedWhenTheSeparatorIsAComma)
{
    prepare(0, 99, 0, 2);
    model.rateText = u"6.55957"_s;
    model.unitsSlider.setValue(100);
    EXPECT_EQ(window.messages(), 1);
    EXPECT_EQ(model.rateText, u"6,55957"_s);
    EXPECT_EQ(model.eurosAmount.caption, u"15,24"_s);
}

// Only the window's separators change here; the rate keeps its comma. The next slider change reads
// it with a point, refuses it once and writes the default with a point, and 2 × 6.55957 then shows
// as 13.12.
TEST_F(EngineTest, RateInTheOldSeparatorIsReplacedInTheNewOneAfterARegionalChange)
{
    prepare(1, 1, 0, 2);
    window.current = pointComma;
    model.unitsSlider.setValue(2);
    EXPECT_EQ(window.messages(), 1);
    EXPECT_EQ(model.rateText, u"6.55957"_s);
    EXPECT_EQ(model.eurosAmount.caption, u"2.00"_s);
    EXPECT_EQ(model.francsAmount.caption, u"13.12"_s);
}

TEST_F(EngineTest, TheMessageIsShownWhileTheMenusAreDisabled)
{
    prepare(0, 1, 0, 2);
    model.rateText = u"x"_s;
    QString rateWhileShown;
    // Runs while the message is up, and so captures the rate text as it stands at that moment.
    window.duringMessage = [&] { rateWhileShown = model.rateText; };
    model.recompute();
    EXPECT_EQ(rateWhileShown, u"x"_s);  // replaced only once the message is dismissed
    EXPECT_EQ(model.rateText, u"6,55957"_s);
}

// The rate check comes before the currency is looked at, so a bad rate is still reported and
// replaced when neither currency is selected.
TEST_F(EngineTest, NoCurrencyChoiceRunsOnlyTheRateCheck)
{
    prepare(0, 100, 0, 2);
    // Texts that no conversion could produce, and lime for both labels: writing either amount, or
    // colouring one as the amount converted from, would show.
    model.eurosAmount = {u"before1"_s, clLime};
    model.francsAmount = {u"before2"_s, clLime};
    model.currencyChoice.setItemIndex(-1);
    model.rateText = u"bad"_s;
    model.recompute();
    EXPECT_EQ(window.messages(), 1);
    EXPECT_EQ(model.rateText, u"6,55957"_s);
    EXPECT_EQ(model.eurosAmount.caption, u"before1"_s);
    EXPECT_EQ(model.francsAmount.caption, u"before2"_s);
    EXPECT_EQ(model.eurosAmount.color, clLime);
    EXPECT_EQ(model.francsAmount.color, clLime);
}

// ---- amounts ----

TEST_F(EngineTest, BothCurrenciesAt100Units)
{
    prepare(0, 100, 0, 2);
    EXPECT_EQ(model.francsAmount.caption, u"100,00"_s);
    EXPECT_EQ(model.francsAmount.color, clYellow);
    EXPECT_EQ(model.eurosAmount.caption, u"15,24"_s);
    EXPECT_EQ(model.eurosAmount.color, clLime);

    // The roles swap: 100 is now in euros, and 100 × 6.55957 = 655.957 shows as 655,96.
    model.currencyChoice.setItemIndex(1);
    model.unitsSlider.setValue(100);
    EXPECT_EQ(model.eurosAmount.caption, u"100,00"_s);
    EXPECT_EQ(model.eurosAmount.color, clYellow);
    EXPECT_EQ(model.francsAmount.caption, u"655,96"_s);
    EXPECT_EQ(model.francsAmount.color, clLime);
}

// Without the zero, 3 units and 5 hundredths would read as 3,5, which is the amount for 50
// hundredths.
TEST_F(EngineTest, HundredthsBelowTenTakeALeadingZero)
{
    prepare(1, 3, 5, 2);
    EXPECT_EQ(model.eurosAmount.caption, u"3,05"_s);
    model.hundredthsSlider.setValue(50);
    EXPECT_EQ(model.eurosAmount.caption, u"3,50"_s);
}

// Five units and each hundredths value on either side of the one-digit to two-digit change, in both
// currencies: the amount shows its two hundredths digits as they are, and converts at 6,55957.
struct HundredthsCase {
    int currency;
    int hundredths;
    QStringView francs;
    QStringView euros;
};

void PrintTo(const HundredthsCase& c, std::ostream* os)
{
    *os << (c.currency == 0 ? "francs" : "euros") << ", 5 units and " << c.hundredths
        << " hundredths";
}

class Hundredths : public EngineTest, public ::testing::WithParamInterface<HundredthsCase> {};

TEST_P(Hundredths, ShowTwoDigitsAfterTheUnits)
{
    const HundredthsCase& c = GetParam();
    for (const Separators& separators : {commaSpace, pointComma}) {
        SCOPED_TRACE(separatorsName(separators));
        window.current = separators;
        // Set before prepare() so that the rate already suits the new separators when the model
        // next reads it.
        model.rateText = texts::defaultRate(separators);
        prepare(c.currency, 5, 0, 2);
        // Every value comes from the one below it or the top, as a drag or a key brings it.
        model.hundredthsSlider.setValue(c.hundredths == 0 ? 99 : c.hundredths - 1);
        model.hundredthsSlider.setValue(c.hundredths);
        EXPECT_EQ(model.francsAmount.caption, localised(c.francs, separators));
        EXPECT_EQ(model.eurosAmount.caption, localised(c.euros, separators));
    }
}

// The converted side is rounded from the full amount: 5.09 × 6.55957 = 33.388 shows as 33,39, and
// 5.10 × 6.55957 = 33.454 as 33,45. In the other direction 5.09 / 6.55957 = 0.776 shows as 0,78.
INSTANTIATE_TEST_SUITE_P(
    EitherSideOfTen, Hundredths,
    ::testing::Values(
        HundredthsCase{1, 0, u"32,80", u"5,00"}, HundredthsCase{1, 1, u"32,86", u"5,01"},
        HundredthsCase{1, 9, u"33,39", u"5,09"}, HundredthsCase{1, 10, u"33,45", u"5,10"},
        HundredthsCase{1, 11, u"33,52", u"5,11"}, HundredthsCase{1, 99, u"39,29", u"5,99"},
        HundredthsCase{0, 0, u"5,00", u"0,76"}, HundredthsCase{0, 1, u"5,01", u"0,76"},
        HundredthsCase{0, 9, u"5,09", u"0,78"}, HundredthsCase{0, 10, u"5,10", u"0,78"},
        HundredthsCase{0, 11, u"5,11", u"0,78"}, HundredthsCase{0, 99, u"5,99", u"0,91"}),
    [](const auto& test) {
        return std::string(test.param.currency == 0 ? "Francs_" : "Euros_")
               + std::to_string(test.param.hundredths);
    });

// 1 / 8 = 0.125 has an exact binary form, so this is a true tie. Rounding halves to even would
// give 0,12.
TEST_F(EngineTest, ExactHalfAtTheLastDecimalRoundsUp)
{
    prepare(0, 1, 0, 2);
    model.rateText = u"8"_s;
    model.recompute();
    EXPECT_EQ(model.eurosAmount.caption, u"0,13"_s);
}

// 1000 × 1E15 = 1E18 is too large for the grouped form and is written with an exponent, without
// decimals. The other amount keeps its usual form, so the notation is chosen for each amount
// separately.
TEST_F(EngineTest, HugeResultIsWrittenInGeneralNotation)
{
    prepare(1, 1000, 0, 2);
    model.rateText = u"1E15"_s;
    model.recompute();
    EXPECT_EQ(model.eurosAmount.caption, u"1 000,00"_s);
    EXPECT_EQ(model.francsAmount.caption, u"1E18"_s);
}

// The hundredths extend the amount away from zero: -5 units and 50 hundredths make -5.50, not
// -4.50. The conversion uses that value, and -5.50 × 6.55957 = -36.078 shows as -36,08.
TEST_F(EngineTest, NegativeUnitsGiveNegativeAmounts)
{
    prepare(1, 0, 0, 2);
    model.unitsSlider.setMinValue(-10);  // as a hand-edited settings file may leave it
    model.unitsSlider.setValue(-5);
    model.hundredthsSlider.setValue(50);
    EXPECT_EQ(model.eurosAmount.caption, u"-5,50"_s);
    EXPECT_EQ(model.francsAmount.caption, u"-36,08"_s);
}

struct OverflowCase {
    int currency;
    QStringView rate;
};

void PrintTo(const OverflowCase& c, std::ostream* os)
{
    *os << (c.currency == 0 ? "francs into euros" : "euros into francs") << " at rate '"
        << c.rate.toString().toStdString() << "'";
}

class Overflow : public EngineTest, public ::testing::WithParamInterface<OverflowCase> {};

// The rate itself is valid, so there is no message and no replacement; the failure comes from the
// conversion. By then the amount converted from is written and the other label has its new colour
// but still its old text.
TEST_P(Overflow, StopsAfterTheConvertedFromAmountAndKeepsTheOtherText)
{
    prepare(GetParam().currency, 100, 1, 2);
    AmountLabel& from = GetParam().currency == 0 ? model.francsAmount : model.eurosAmount;
    AmountLabel& to = GetParam().currency == 0 ? model.eurosAmount : model.francsAmount;
    // Each label starts with the colour opposite to the one it should end with, so both colour
    // checks prove a change.
    from = {u"old from"_s, clLime};
    to = {u"old to"_s, clYellow};
    model.rateText = GetParam().rate.toString();

    try {
        model.recompute();
        // FAIL() records the failure and returns from the test, so the checks below run only after
        // the error was caught.
        FAIL() << "no error raised";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.message(), u"D\u00e9bordement flottant"_s);
    }
    EXPECT_EQ(from.caption, u"100,01"_s);
    EXPECT_EQ(from.color, clYellow);
    EXPECT_EQ(to.color, clLime);
    EXPECT_EQ(to.caption, u"old to"_s);
    EXPECT_EQ(window.messages(), 0);
    EXPECT_EQ(model.rateText, GetParam().rate.toString());
}

// Each rate is readable and above zero, but takes 100.01 past the largest long double, about
// 1.19E4932. 1,18E4932 lies just below that limit. 3,7E-4951 rounds to the smallest denormal,
// which is still not zero and so passes the rate check before the division overflows.
INSTANTIATE_TEST_SUITE_P(
    Rates, Overflow,
    ::testing::Values(OverflowCase{1, u"1E4931"},  // euros into francs: 100 × 10^4931
                      OverflowCase{1, u"1,18E4932"},
                      OverflowCase{0, u"1E-4931"},     // francs into euros: 100 / 10^-4931
                      OverflowCase{0, u"3,7E-4951"}),  // a denormal rate
    [](const auto& test) {
        return (test.param.currency == 0 ? "FrancsIntoEuros_" : "EurosIntoFrancs_")
               + caseNameOf(test.param.rate.toString().toStdString());
    });

// The error leaves through setValue to its caller. The slider already holds 60 by then, and the
// euro amount has been written from it.
TEST_F(EngineTest, OverflowRaisedInsideAHandlerEndsIt)
{
    prepare(1, 50, 0, 2);
    model.rateText = u"1E4932"_s;
    EXPECT_THROW(model.unitsSlider.setValue(60), ProgramError);
    EXPECT_EQ(model.unitsSlider.value(), 60);
    EXPECT_EQ(model.eurosAmount.caption, u"60,00"_s);
}

// 100 / 1E4000 = 1E-3998 is still a representable number, so nothing fails; it merely rounds to
// zero at five decimals.
TEST_F(EngineTest, ResultBelowTheDisplayedPrecisionShowsZero)
{
    prepare(0, 100, 0, 5);
    model.rateText = u"1E4000"_s;
    model.recompute();
    EXPECT_EQ(model.eurosAmount.caption, u"0,00000"_s);
}

// The mask's seven zeros after the point replace the two decimals that prepare() set. The mask is
// written with a point although the amount comes out with a comma.
TEST_F(EngineTest, MaskFromAnEditedSettingsFileSetsTheDecimals)
{
    prepare(0, 1, 0, 2);
    model.maskText = u"0.0000000"_s;
    model.recompute();
    EXPECT_EQ(model.eurosAmount.caption, u"0,1524490"_s);
}

}  // namespace

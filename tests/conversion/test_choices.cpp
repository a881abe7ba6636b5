/*
 * Drives the conversion engine through its scale choice, currency choice and decimals arrows, and
 * checks the sliders, captions, names, mask and messages that result. Most tests call prepare()
 * first, which sets a state and clears the counts, so the expected recomputes belong to the action
 * under test alone. Selecting a different item runs the click handler at once; selecting -1 does
 * not, so those tests call the handler themselves. Several tests plant an unusable rate, which
 * makes the first recompute report it and restore the default.
 */
#include "tests/conversion/engine_fixture.h"

#include "tests/common/case_name.h"

#include "conversion/program_error.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// ---- scales ----

struct ScalePair {
    // Item indexes of the scale choice, from 0 to 4; scaleAt() throws on an index outside the
    // table.
    int from;
    int to;
};

// Shows the ranges next to the indexes, so a failed pair can be read without looking up the scale
// table.
void PrintTo(const ScalePair& pair, std::ostream* os)
{
    *os << "from scale " << pair.from << " (" << scaleAt(pair.from).minValue << ".."
        << scaleAt(pair.from).maxValue << ") to scale " << pair.to << " ("
        << scaleAt(pair.to).minValue << ".." << scaleAt(pair.to).maxValue << ")";
}

// EngineTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ScaleChange : public EngineTest, public ::testing::WithParamInterface<ScalePair> {};

// Whatever the previous scale and position, the new scale ends on its own range and minimum.
TEST_P(ScaleChange, EndsOnTheNewRangeAtItsMinimum)
{
    const auto [from, to] = GetParam();
    model.scaleChoice.setItemIndex(from);
    // Near the top of the old range and with hundredths set, a position carried over would show:
    // on scale 0 the units stand at 99 before the change.
    model.unitsSlider.setValue(scaleAt(from).maxValue - 1);
    model.hundredthsSlider.setValue(42);

    // The new index differs from the old one, so this runs the whole scale change, as a click
    // would.
    model.scaleChoice.setItemIndex(to);

    EXPECT_EQ(model.unitsSlider.minValue(), scaleAt(to).minValue);
    EXPECT_EQ(model.unitsSlider.maxValue(), scaleAt(to).maxValue);
    EXPECT_EQ(model.unitsSlider.increment(), 1);
    EXPECT_EQ(model.unitsSlider.value(), scaleAt(to).minValue);
    // Hundredths left at 42 would put the amount above the minimum of the new scale.
    EXPECT_EQ(model.hundredthsSlider.value(), 0);
}

// Gives the 20 ordered pairs of different scales. Equal pairs are left out because selecting the
// current item does nothing, which ReselectingTheCurrentItemChangesNothing checks.
std::vector<ScalePair> distinctScalePairs()
{
    std::vector<ScalePair> pairs;
    // Both loops repeat the number of scales as a literal: a scale added to the table is covered
    // once the two bounds grow with it.
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to)
            if (from != to)
                pairs.push_back({from, to});
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(AllPairs, ScaleChange, ::testing::ValuesIn(distinctScalePairs()),
                         [](const auto& test) {
                             // Test names may hold letters, digits and underscores, hence
                             // "from0to3" with no dash or arrow.
                             return "from" + std::to_string(test.param.from) + "to"
                                    + std::to_string(test.param.to);
                         });

TEST_F(EngineTest, FromTheLargestScaleToTheSmallestBothDisplaysShowZero)
{
    // prepare() picks the scale from the units, so 500000 selects the largest one.
    prepare(1, 500000, 12, 2);
    model.scaleChoice.setItemIndex(0);
    EXPECT_EQ(model.unitsSlider.minValue(), 0);
    EXPECT_EQ(model.unitsSlider.maxValue(), 100);
    EXPECT_EQ(model.unitsSlider.value(), 0);
    EXPECT_EQ(model.hundredthsSlider.value(), 0);
    EXPECT_EQ(model.eurosAmount.caption, u"0,00"_s);
    EXPECT_EQ(model.francsAmount.caption, u"0,00"_s);
}

TEST_F(EngineTest, FromScale0ToScale3TheAmountIsTheNewMinimum)
{
    // 50 lies on scale 0 and below the whole of scale 3, which starts at 10001.
    prepare(0, 50, 0, 2);
    model.scaleChoice.setItemIndex(3);
    EXPECT_EQ(model.unitsSlider.value(), 10001);
    EXPECT_EQ(model.francsAmount.caption, u"10 001,00"_s);
    // Yellow marks the amount set with the sliders, lime the converted one.
    EXPECT_EQ(model.francsAmount.color, clYellow);
}

TEST_F(EngineTest, ScaleChangeRecomputesOnEveryValueChangeAndOnceMore)
{
    // Units and hundredths both start away from zero, so resetting them changes their values and
    // counts as recomputes.
    prepare(0, 50, 30, 2);
    model.scaleChoice.setItemIndex(3);
    // slider to 0, hundredths to 0, slider to 10 001, then the final recompute
    EXPECT_EQ(window.recomputes, 4);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(EngineTest, UnusableRateIsReportedOncePerScaleChange)
{
    prepare(1, 50, 30, 2);
    // The first of the recomputes in the scale change reports this text and puts the default rate
    // back, so the later ones find a usable rate and stay silent.
    model.rateText = u"oops"_s;
    model.scaleChoice.setItemIndex(2);
    EXPECT_EQ(window.messages(), 1);
    EXPECT_EQ(window.calls.size(), 1);
    EXPECT_EQ(model.rateText, u"6,55957"_s);
    EXPECT_EQ(model.eurosAmount.caption, u"1 001,00"_s);
    // 1001 euros at 6,55957 make 6566,12957 francs, rounded to two decimals.
    EXPECT_EQ(model.francsAmount.caption, u"6 566,13"_s);
}

TEST_F(EngineTest, NoScaleChoiceResetsTheUnitsWithinTheOldMaximum)
{
    // 20000 lies on scale 3, whose maximum of 100000 is the one expected to survive below.
    prepare(0, 20000, 5, 2);
    model.scaleChoice.setItemIndex(-1);  // clears without a click
    EXPECT_EQ(window.recomputes, 0);
    // With no scale selected there is no range to take over: the minimum drops to 0, the maximum
    // stays and both sliders go to 0.
    model.scaleClick();
    EXPECT_EQ(model.unitsSlider.minValue(), 0);
    EXPECT_EQ(model.unitsSlider.maxValue(), 100000);
    EXPECT_EQ(model.unitsSlider.value(), 0);
    EXPECT_EQ(model.hundredthsSlider.value(), 0);
    EXPECT_EQ(model.francsAmount.caption, u"0,00"_s);
}

// ---- currency ----

TEST_F(EngineTest, CurrencySwitchResetsToTheBottomOfTheScaleAndRenamesTheUnits)
{
    // 5432 lies on the scale that starts at 1001. The currency switch keeps that scale and returns
    // to its minimum, without converting the amount.
    prepare(0, 5432, 10, 2);
    model.currencyChoice.setItemIndex(1);
    EXPECT_EQ(model.unitsSlider.value(), 1001);
    EXPECT_EQ(model.hundredthsSlider.value(), 0);
    EXPECT_EQ(model.unitsName, u"Euros"_s);
    EXPECT_EQ(model.hundredthsName, u"Cents"_s);
    EXPECT_EQ(model.eurosAmount.caption, u"1 001,00"_s);
    EXPECT_EQ(model.eurosAmount.color, clYellow);
    EXPECT_EQ(model.francsAmount.caption, u"6 566,13"_s);
    EXPECT_EQ(model.francsAmount.color, clLime);
    // Units from 5432 to 1001, hundredths from 10 to 0, and a final recompute. A scale change
    // takes one more because its units pass through 0.
    EXPECT_EQ(window.recomputes, 3);

    model.currencyChoice.setItemIndex(0);
    EXPECT_EQ(model.unitsName, u"Francs"_s);
    EXPECT_EQ(model.hundredthsName, u"Centimes"_s);
    EXPECT_EQ(model.francsAmount.caption, u"1 001,00"_s);
    EXPECT_EQ(model.francsAmount.color, clYellow);
    // The conversion now divides: 1001 / 6,55957 is 152,601...
    EXPECT_EQ(model.eurosAmount.caption, u"152,60"_s);
    EXPECT_EQ(model.eurosAmount.color, clLime);
}

TEST_F(EngineTest, UnusableRateIsReportedOncePerCurrencyChange)
{
    prepare(0, 5432, 10, 2);
    // Zero can be read as a number but is no usable rate, so it is reported and replaced like
    // unreadable text.
    model.rateText = u"0"_s;
    model.currencyChoice.setItemIndex(1);
    EXPECT_EQ(window.messages(), 1);
    EXPECT_EQ(model.rateText, u"6,55957"_s);
}

TEST_F(EngineTest, ReselectingTheCurrentItemChangesNothing)
{
    prepare(0, 5432, 10, 2);
    // Any recompute would report this rate, so the empty call list below also shows that none ran.
    model.rateText = u"bad"_s;
    model.currencyChoice.setItemIndex(0);
    // Scale 2 is the one prepare() selected for 5432.
    model.scaleChoice.setItemIndex(2);
    EXPECT_EQ(window.recomputes, 0);
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(model.unitsSlider.value(), 5432);
    EXPECT_EQ(model.hundredthsSlider.value(), 10);
}

TEST_F(EngineTest, CurrencyClickWithoutAChoiceKeepsTheUnitNames)
{
    prepare(0, 5432, 10, 2);
    // Index -1 has no unit names to offer, so the old ones stay, while the handler still returns
    // the units to the scale's minimum.
    model.currencyChoice.setItemIndex(-1);
    model.currencyClick();
    EXPECT_EQ(model.unitsName, u"Francs"_s);
    EXPECT_EQ(model.hundredthsName, u"Centimes"_s);
    EXPECT_EQ(model.unitsSlider.value(), 1001);
}

// ---- decimal places ----

TEST_F(EngineTest, UpArrowFromTwoGivesThreeDecimals)
{
    prepare(0, 100, 0, 2);
    // The arrows step from this text, not from the tag, so the test sets it itself.
    model.decimalsText = u"2"_s;
    model.decimalsUpClick();
    EXPECT_EQ(model.decimalsText, u"3"_s);
    EXPECT_EQ(model.decimalsTag, 3);
    EXPECT_EQ(model.maskText, u"0.000"_s);
    EXPECT_EQ(model.francsAmount.caption, u"100,000"_s);
    EXPECT_EQ(model.eurosAmount.caption, u"15,245"_s);
    EXPECT_EQ(window.recomputes, 1);
}

TEST_F(EngineTest, HoldingTheUpArrowStopsAtFiveAndRecomputesEveryTime)
{
    prepare(0, 100, 0, 2);
    model.decimalsText = u"2"_s;
    QStringList shown;
    for (int repeat = 0; repeat < 5; ++repeat) {
        model.decimalsUpClick();
        shown << model.decimalsText;
    }
    EXPECT_EQ(shown, QStringList({u"3"_s, u"4"_s, u"5"_s, u"5"_s, u"5"_s}));
    // The two clicks that stay at five recompute as well.
    EXPECT_EQ(window.recomputes, 5);
    EXPECT_EQ(model.maskText, u"0.00000"_s);
    EXPECT_EQ(model.eurosAmount.caption, u"15,24490"_s);
}

TEST_F(EngineTest, DownArrowAtTwoStaysAtTwoAndRecomputes)
{
    prepare(0, 100, 0, 2);
    model.decimalsText = u"2"_s;
    // A marker no recompute would write: its replacement shows that the caption is refreshed
    // although the count stays at two.
    model.eurosAmount.caption = u"stale"_s;
    model.decimalsDownClick();
    EXPECT_EQ(model.decimalsText, u"2"_s);
    EXPECT_EQ(model.decimalsTag, 2);
    EXPECT_EQ(model.eurosAmount.caption, u"15,24"_s);
    EXPECT_EQ(window.recomputes, 1);
}

struct SpinCase {
    QString decimalsText;  // as read from an edited settings file
    bool up;
    QString text;  // the decimals text afterwards
    int tag;
    // Follows the new count from 2 to 5 and otherwise keeps its earlier value, so "0.00" beside a
    // tag of 6 means the mask was left alone.
    QString mask;  // the mask afterwards, from "0.00"
};

void PrintTo(const SpinCase& c, std::ostream* os)
{
    *os << '"' << c.decimalsText.toStdString() << (c.up ? "\" up" : "\" down");
}

class Spin : public EngineTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spin, StepsFromTheDecimalsText)
{
    const SpinCase& c = GetParam();
    // Starts each row from the mask "0.00", which the expected masks rely on.
    prepare(0, 1, 0, 2);
    model.decimalsText = c.decimalsText;
    c.up ? model.decimalsUpClick() : model.decimalsDownClick();
    EXPECT_EQ(model.decimalsText, c.text);
    EXPECT_EQ(model.decimalsTag, c.tag);
    EXPECT_EQ(model.maskText, c.mask);
    EXPECT_EQ(window.recomputes, 1);
}

// Up gives one more but at most 5, down one less but at least 2; the other side is not limited, so
// 7 down gives 6 and -7 up gives -6. The two extreme int values must reach their limit without
// overflowing in the step. Leading spaces and a leading "$" are accepted.
INSTANTIATE_TEST_SUITE_P(EditedSettings, Spin,
                         ::testing::Values(SpinCase{u"7"_s, true, u"5"_s, 5, u"0.00000"_s},
                                           SpinCase{u"7"_s, false, u"6"_s, 6, u"0.00"_s},
                                           SpinCase{u"0"_s, true, u"1"_s, 1, u"0.00"_s},
                                           SpinCase{u"0"_s, false, u"2"_s, 2, u"0.00"_s},
                                           SpinCase{u"1"_s, true, u"2"_s, 2, u"0.00"_s},
                                           SpinCase{u"1"_s, false, u"2"_s, 2, u"0.00"_s},
                                           SpinCase{u"4"_s, false, u"3"_s, 3, u"0.000"_s},
                                           SpinCase{u"5"_s, true, u"5"_s, 5, u"0.00000"_s},
                                           SpinCase{u"6"_s, true, u"5"_s, 5, u"0.00000"_s},
                                           SpinCase{u"6"_s, false, u"5"_s, 5, u"0.00000"_s},
                                           SpinCase{u"  4"_s, true, u"5"_s, 5, u"0.00000"_s},
                                           SpinCase{u"$3"_s, true, u"4"_s, 4, u"0.0000"_s},
                                           SpinCase{u"-7"_s, true, u"-6"_s, -6, u"0.00"_s},
                                           SpinCase{u"2147483647"_s, true, u"5"_s, 5, u"0.00000"_s},
                                           SpinCase{u"-2147483648"_s, false, u"2"_s, 2, u"0.00"_s}),
                         [](const auto& test) {
                             // The direction is part of the name because texts such as "7" appear
                             // with both.
                             return caseNameOf(test.param.decimalsText.toStdString())
                                    + (test.param.up ? "_Up" : "_Down");
                         });

TEST_F(EngineTest, SevenDecimalsDownKeepsThePreviousMaskOnScreen)
{
    // Starting from four decimals tells a kept mask from one reset to "0.00": six has no mask of
    // its own, so 1 / 6,55957 still shows as 0,1524.
    prepare(0, 1, 0, 4);
    model.decimalsText = u"7"_s;
    model.decimalsTag = 7;
    model.decimalsDownClick();
    EXPECT_EQ(model.decimalsText, u"6"_s);
    EXPECT_EQ(model.maskText, u"0.0000"_s);
    EXPECT_EQ(model.eurosAmount.caption, u"0,1524"_s);
}

// A click on the spin button with this text in the decimals field.
struct DecimalsClick {
    QString text;
    bool up;
};

void PrintTo(const DecimalsClick& click, std::ostream* os)
{
    *os << (click.up ? "up" : "down") << " with decimals '" << click.text.toStdString() << "'";
}

// The text must be read before anything is stored, so a refused click leaves text, tag, mask and
// captions as they were.
class BadDecimalsText : public EngineTest, public ::testing::WithParamInterface<DecimalsClick> {};

TEST_P(BadDecimalsText, RaisesTheIntegerErrorBeforeChangingAnything)
{
    const auto& [text, up] = GetParam();
    prepare(0, 1, 0, 3);
    model.decimalsText = text;
    model.decimalsTag = 3;
    // Caught by hand rather than with EXPECT_THROW because the message is compared too.
    try {
        up ? model.decimalsUpClick() : model.decimalsDownClick();
        // Reached when the click raises nothing; FAIL() also leaves the test, so the checks below
        // are skipped.
        FAIL() << "no error raised";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.message(),
                  u"'"_s + text + u"' n'est pas une valeur enti\u00e8re correcte"_s);
    }
    EXPECT_EQ(model.decimalsText, text);
    EXPECT_EQ(model.decimalsTag, 3);
    EXPECT_EQ(model.maskText, u"0.000"_s);
    EXPECT_EQ(window.recomputes, 0);
}

// Each text runs in both directions, 12 cases in all. A trailing space is refused though leading
// ones are accepted, 99999999999 does not fit an int, and "%1" must appear in the message as
// typed, not be taken for a place marker.
std::vector<DecimalsClick> badDecimalsClicks()
{
    std::vector<DecimalsClick> clicks;
    for (const QString& text : {u"deux"_s, u""_s, u"3 "_s, u"2,5"_s, u"99999999999"_s, u"%1"_s})
        for (bool up : {false, true})
            clicks.push_back({text, up});
    return clicks;
}

INSTANTIATE_TEST_SUITE_P(Texts, BadDecimalsText, ::testing::ValuesIn(badDecimalsClicks()),
                         [](const auto& test) {
                             return caseNameOf(test.param.text.toStdString())
                                    + (test.param.up ? "_Up" : "_Down");
                         });

}  // namespace

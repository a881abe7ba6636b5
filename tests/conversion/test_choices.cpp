#include "tests/conversion/engine_fixture.h"

#include "tests/common/case_name.h"

#include "conversion/program_error.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// ---- scales ----

class ScaleChange : public EngineTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Whatever the previous scale and position, the new scale ends on its own range and minimum.
TEST_P(ScaleChange, EndsOnTheNewRangeAtItsMinimum)
{
    const auto [from, to] = GetParam();
    model.radioGroup2.setItemIndex(from);
    model.rxSlider1.setValue(scales[from].maxValue - 1);
    model.rxSlider2.setValue(42);

    model.radioGroup2.setItemIndex(to);

    EXPECT_EQ(model.rxSlider1.minValue(), scales[to].minValue);
    EXPECT_EQ(model.rxSlider1.maxValue(), scales[to].maxValue);
    EXPECT_EQ(model.rxSlider1.increment(), 1);
    EXPECT_EQ(model.rxSlider1.value(), scales[to].minValue);
    EXPECT_EQ(model.rxSlider2.value(), 0);
}

std::vector<std::tuple<int, int>> distinctScalePairs()
{
    std::vector<std::tuple<int, int>> pairs;
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to)
            if (from != to)
                pairs.emplace_back(from, to);
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(AllPairs, ScaleChange, ::testing::ValuesIn(distinctScalePairs()),
                         [](const auto& info) {
                             return "from" + std::to_string(std::get<0>(info.param)) + "to"
                                    + std::to_string(std::get<1>(info.param));
                         });

TEST_F(EngineTest, FromTheLargestScaleToTheSmallestBothDisplaysShowZero)
{
    prepare(1, 500000, 12, 2);
    model.radioGroup2.setItemIndex(0);
    EXPECT_EQ(model.rxSlider1.minValue(), 0);
    EXPECT_EQ(model.rxSlider1.maxValue(), 100);
    EXPECT_EQ(model.rxSlider1.value(), 0);
    EXPECT_EQ(model.rxSlider2.value(), 0);
    EXPECT_EQ(model.label1.caption, u"0,00"_s);
    EXPECT_EQ(model.label2.caption, u"0,00"_s);
}

TEST_F(EngineTest, FromScale0ToScale3TheAmountIsTheNewMinimum)
{
    prepare(0, 50, 0, 2);
    model.radioGroup2.setItemIndex(3);
    EXPECT_EQ(model.rxSlider1.value(), 10001);
    EXPECT_EQ(model.label2.caption, u"10 001,00"_s);
    EXPECT_EQ(model.label2.color, clYellow);
}

TEST_F(EngineTest, ScaleChangeRecomputesOnEveryValueChangeAndOnceMore)
{
    prepare(0, 50, 30, 2);
    model.radioGroup2.setItemIndex(3);
    // slider to 0, hundredths to 0, slider to 10 001, then the final recompute
    EXPECT_EQ(window.recomputes, 4);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(EngineTest, UnusableRateIsReportedOncePerScaleChange)
{
    prepare(1, 50, 30, 2);
    model.edit1Text = u"oops"_s;
    model.radioGroup2.setItemIndex(2);
    EXPECT_EQ(window.messages(), 1);
    EXPECT_EQ(window.calls.size(), 3);
    EXPECT_EQ(model.edit1Text, u"6,55957"_s);
    EXPECT_EQ(model.label1.caption, u"1 001,00"_s);
    EXPECT_EQ(model.label2.caption, u"6 566,13"_s);
}

TEST_F(EngineTest, NoScaleChoiceResetsTheUnitsWithinTheOldMaximum)
{
    prepare(0, 20000, 5, 2);
    model.radioGroup2.setItemIndex(-1);  // clears without a click
    EXPECT_EQ(window.recomputes, 0);
    model.radioGroup2Click();
    EXPECT_EQ(model.rxSlider1.minValue(), 0);
    EXPECT_EQ(model.rxSlider1.maxValue(), 100000);
    EXPECT_EQ(model.rxSlider1.value(), 0);
    EXPECT_EQ(model.rxSlider2.value(), 0);
    EXPECT_EQ(model.label2.caption, u"0,00"_s);
}

// ---- currency ----

TEST_F(EngineTest, CurrencySwitchResetsToTheBottomOfTheScaleAndRenamesTheUnits)
{
    prepare(0, 5432, 10, 2);
    model.radioGroup1.setItemIndex(1);
    EXPECT_EQ(model.rxSlider1.value(), 1001);
    EXPECT_EQ(model.rxSlider2.value(), 0);
    EXPECT_EQ(model.label3Caption, u"Euros"_s);
    EXPECT_EQ(model.label4Caption, u"Cents"_s);
    EXPECT_EQ(model.label1.caption, u"1 001,00"_s);
    EXPECT_EQ(model.label1.color, clYellow);
    EXPECT_EQ(model.label2.caption, u"6 566,13"_s);
    EXPECT_EQ(model.label2.color, clLime);
    EXPECT_EQ(window.recomputes, 3);

    model.radioGroup1.setItemIndex(0);
    EXPECT_EQ(model.label3Caption, u"Francs"_s);
    EXPECT_EQ(model.label4Caption, u"Centimes"_s);
    EXPECT_EQ(model.label2.caption, u"1 001,00"_s);
    EXPECT_EQ(model.label2.color, clYellow);
    EXPECT_EQ(model.label1.caption, u"152,60"_s);
    EXPECT_EQ(model.label1.color, clLime);
}

TEST_F(EngineTest, UnusableRateIsReportedOncePerCurrencyChange)
{
    prepare(0, 5432, 10, 2);
    model.edit1Text = u"0"_s;
    model.radioGroup1.setItemIndex(1);
    EXPECT_EQ(window.messages(), 1);
    EXPECT_EQ(model.edit1Text, u"6,55957"_s);
}

TEST_F(EngineTest, ReselectingTheCurrentItemChangesNothing)
{
    prepare(0, 5432, 10, 2);
    model.edit1Text = u"bad"_s;
    model.radioGroup1.setItemIndex(0);
    model.radioGroup2.setItemIndex(2);
    EXPECT_EQ(window.recomputes, 0);
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(model.rxSlider1.value(), 5432);
    EXPECT_EQ(model.rxSlider2.value(), 10);
}

TEST_F(EngineTest, CurrencyClickWithoutAChoiceKeepsTheUnitNames)
{
    prepare(0, 5432, 10, 2);
    model.radioGroup1.setItemIndex(-1);
    model.radioGroup1Click();
    EXPECT_EQ(model.label3Caption, u"Francs"_s);
    EXPECT_EQ(model.label4Caption, u"Centimes"_s);
    EXPECT_EQ(model.rxSlider1.value(), 1001);
}

// ---- decimal places ----

TEST_F(EngineTest, UpArrowFromTwoGivesThreeDecimals)
{
    prepare(0, 100, 0, 2);
    model.decimText = u"2"_s;
    model.spinBUpClick();
    EXPECT_EQ(model.decimText, u"3"_s);
    EXPECT_EQ(model.decimTag, 3);
    EXPECT_EQ(model.nbDecimales, 3);
    EXPECT_EQ(model.masqueCaption, u"0.000"_s);
    EXPECT_EQ(model.label2.caption, u"100,000"_s);
    EXPECT_EQ(model.label1.caption, u"15,245"_s);
    EXPECT_EQ(window.recomputes, 1);
}

TEST_F(EngineTest, HoldingTheUpArrowStopsAtFiveAndRecomputesEveryTime)
{
    prepare(0, 100, 0, 2);
    model.decimText = u"2"_s;
    QStringList shown;
    for (int repeat = 0; repeat < 5; ++repeat) {
        model.spinBUpClick();
        shown << model.decimText;
    }
    EXPECT_EQ(shown, QStringList({u"3"_s, u"4"_s, u"5"_s, u"5"_s, u"5"_s}));
    EXPECT_EQ(window.recomputes, 5);
    EXPECT_EQ(model.masqueCaption, u"0.00000"_s);
    EXPECT_EQ(model.label1.caption, u"15,24490"_s);
}

TEST_F(EngineTest, DownArrowAtTwoStaysAtTwoAndRecomputes)
{
    prepare(0, 100, 0, 2);
    model.decimText = u"2"_s;
    model.label1.caption = u"stale"_s;
    model.spinBDownClick();
    EXPECT_EQ(model.decimText, u"2"_s);
    EXPECT_EQ(model.decimTag, 2);
    EXPECT_EQ(model.label1.caption, u"15,24"_s);
    EXPECT_EQ(window.recomputes, 1);
}

struct SpinCase {
    QString decimText;  // as read from an edited settings file
    bool up;
    QString text;       // decim.Text afterwards
    int tag;
    QString mask;       // masque.Caption afterwards, from "0.00"
};

void PrintTo(const SpinCase& c, std::ostream* os)
{
    *os << '"' << c.decimText.toStdString() << (c.up ? "\" up" : "\" down");
}

class Spin : public EngineTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spin, StepsFromTheDecimText)
{
    const SpinCase& c = GetParam();
    prepare(0, 1, 0, 2);
    model.decimText = c.decimText;
    c.up ? model.spinBUpClick() : model.spinBDownClick();
    EXPECT_EQ(model.decimText, c.text);
    EXPECT_EQ(model.decimTag, c.tag);
    EXPECT_EQ(model.nbDecimales, c.tag);
    EXPECT_EQ(model.masqueCaption, c.mask);
    EXPECT_EQ(window.recomputes, 1);
}

INSTANTIATE_TEST_SUITE_P(EditedSettings, Spin, ::testing::Values(
    SpinCase{u"7"_s, true, u"5"_s, 5, u"0.00000"_s},
    SpinCase{u"7"_s, false, u"6"_s, 6, u"0.00"_s},
    SpinCase{u"0"_s, true, u"1"_s, 1, u"0.00"_s},
    SpinCase{u"0"_s, false, u"2"_s, 2, u"0.00"_s},
    SpinCase{u"  4"_s, true, u"5"_s, 5, u"0.00000"_s},
    SpinCase{u"$3"_s, true, u"4"_s, 4, u"0.0000"_s},
    SpinCase{u"-7"_s, true, u"-6"_s, -6, u"0.00"_s},
    SpinCase{u"2147483647"_s, true, u"5"_s, 5, u"0.00000"_s},
    SpinCase{u"-2147483648"_s, false, u"2"_s, 2, u"0.00"_s}),
    [](const auto& info) { return caseNameOf(info.param.decimText.toStdString()) + (info.param.up ? "_Up" : "_Down"); });

TEST_F(EngineTest, SevenDecimalsDownKeepsThePreviousMaskOnScreen)
{
    prepare(0, 1, 0, 4);
    model.decimText = u"7"_s;
    model.decimTag = 7;
    model.spinBDownClick();
    EXPECT_EQ(model.decimText, u"6"_s);
    EXPECT_EQ(model.masqueCaption, u"0.0000"_s);
    EXPECT_EQ(model.label1.caption, u"0,1524"_s);
}

class BadDecimText : public EngineTest, public ::testing::WithParamInterface<std::tuple<QString, bool>> {};

TEST_P(BadDecimText, RaisesTheIntegerErrorBeforeChangingAnything)
{
    const auto& [text, up] = GetParam();
    prepare(0, 1, 0, 3);
    model.decimText = text;
    model.decimTag = 3;
    try {
        up ? model.spinBUpClick() : model.spinBDownClick();
        FAIL() << "no error raised";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.message(), u"'"_s + text + u"' n'est pas une valeur enti\u00e8re correcte"_s);
    }
    EXPECT_EQ(model.decimText, text);
    EXPECT_EQ(model.decimTag, 3);
    EXPECT_EQ(model.nbDecimales, 3);
    EXPECT_EQ(model.masqueCaption, u"0.000"_s);
    EXPECT_EQ(window.recomputes, 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, BadDecimText, ::testing::Combine(
    ::testing::Values(u"deux"_s, u""_s, u"3 "_s, u"2,5"_s, u"99999999999"_s, u"%1"_s),
    ::testing::Bool()),
    [](const auto& info) {
        return caseNameOf(std::get<0>(info.param).toStdString()) + (std::get<1>(info.param) ? "_Up" : "_Down");
    });

}  // namespace

/*
 * Checks the way from a key press to a window action and its effect on two sliders. shortcutFor
 * reads the press, the focus and both sliders, and answers with an action whose target is the new
 * slider value, not a distance; applyStep then carries out step actions and refuses the others. A
 * large table covers the decision, and separate tests cover the integer limits, the setters and
 * their callbacks. The last tests cover which actions a focused control must not receive and which
 * bare letters may reach the captions.
 */
#include "shortcuts/window_shortcuts.h"
#include "tests/common/key_names.h"
#include "tests/common/modifier_sets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

// Readable failures: "stepUnits 100" rather than raw bytes.
void PrintTo(const ShortcutAction& a, std::ostream* os)
{
    // Indexed by the numeric value of the kind, so the names must follow the order of the Shortcut
    // enumerators, and a new enumerator needs its name here too.
    static const char* const names[] = {"none",         "help",      "copyFrancs",    "copyEuros",
                                        "copySentence", "stepUnits", "stepHundredths"};
    *os << names[static_cast<int>(a.kind)] << ' ' << a.target;
}

namespace {

using namespace modifierSets;

constexpr auto U = SliderFocus::Units;
constexpr auto H = SliderFocus::Hundredths;
// No slider has the focus: the arrows then give no step, while F1 and the copies still work.
constexpr auto N = SliderFocus::None;

// The expected answer for a press the window does not use. The table compares the target too, so a
// refused step must not carry the value it computed.
const ShortcutAction nothing{};
const ShortcutAction help{Shortcut::Help};
const ShortcutAction francs{Shortcut::CopyFrancs};
const ShortcutAction euros{Shortcut::CopyEuros};
const ShortcutAction sentence{Shortcut::CopySentence};
// Takes the value the slider should reach: Alt+Right from 500 is expected as units(510), not
// units(10).
ShortcutAction units(std::int32_t target)
{
    return {Shortcut::StepUnits, target};
}
ShortcutAction hundredths(std::int32_t target)
{
    return {Shortcut::StepHundredths, target};
}

struct Case {
    // Serves as failure text and as the source of the test name. Every character that is not a
    // letter or digit becomes an underscore there, so two descriptions must differ in more than
    // punctuation: "+10" and "-10" alone would give the same name.
    const char* what;
    std::int32_t min, max, value;  // unitsSlider
    std::int32_t hundredthsValue;  // hundredthsSlider, always 0..99
    SliderFocus focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    ShortcutAction expected;
};

// gtest prints the parameter of a failed test with this; without it the report would show the
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.what;
}

// Alt steps by 10, Ctrl by 100, Shift by 1000 and Ctrl+Shift by 10000, and the whole modifier set
// has to match. A step counts only if its target is still within the bound: in 100001..1000000,
// Ctrl+Shift+Left from 110001 gives 100001, exactly the minimum, and passes, but from 110000 it
// would give 100000 and is refused. Rows at the bound come in such pairs, so that an error of one
// in the comparison shows up.
const Case cases[] = {
    // The coarse steps of the units slider, each direction and set, well inside the scale.
    {"units Alt+Right +10", 101, 1000, 500, 0, U, Qt::Key_Right, alt, units(510)},
    {"units Ctrl+Right +100", 101, 1000, 500, 0, U, Qt::Key_Right, ctrl, units(600)},
    {"units Shift+Right +1000", 1001, 10000, 5000, 0, U, Qt::Key_Right, shift, units(6000)},
    {"units Ctrl+Shift+Right +10000", 10001, 100000, 50000, 0, U, Qt::Key_Right, ctrlShift,
     units(60000)},
    {"units Alt+Left -10", 101, 1000, 500, 0, U, Qt::Key_Left, alt, units(490)},
    {"units Ctrl+Left -100", 101, 1000, 500, 0, U, Qt::Key_Left, ctrl, units(400)},
    {"units Shift+Left -1000", 1001, 10000, 5000, 0, U, Qt::Key_Left, shift, units(4000)},
    {"units Ctrl+Shift+Left -10000", 10001, 100000, 50000, 0, U, Qt::Key_Left, ctrlShift,
     units(40000)},

    // Bound test: a target past the bound is no action (no clamping); a target on it passes.
    {"0..100 at 95 Alt+Right passes 100", 0, 100, 95, 0, U, Qt::Key_Right, alt, nothing},
    {"0..100 at 90 Alt+Right lands on 100", 0, 100, 90, 0, U, Qt::Key_Right, alt, units(100)},
    {"0..100 at 91 Alt+Right passes 100", 0, 100, 91, 0, U, Qt::Key_Right, alt, nothing},
    {"0..100 at 0 Shift+Right", 0, 100, 0, 0, U, Qt::Key_Right, shift, nothing},
    {"0..100 at 0 Ctrl+Shift+Right", 0, 100, 0, 0, U, Qt::Key_Right, ctrlShift, nothing},
    {"0..100 at 100 Shift+Left", 0, 100, 100, 0, U, Qt::Key_Left, shift, nothing},
    {"0..100 at 100 Ctrl+Shift+Left", 0, 100, 100, 0, U, Qt::Key_Left, ctrlShift, nothing},
    {"0..100 at 0 Ctrl+Right gives 100", 0, 100, 0, 0, U, Qt::Key_Right, ctrl, units(100)},
    {"0..100 at 1 Ctrl+Right", 0, 100, 1, 0, U, Qt::Key_Right, ctrl, nothing},
    {"0..100 at 100 Ctrl+Left gives 0", 0, 100, 100, 0, U, Qt::Key_Left, ctrl, units(0)},
    {"0..100 at 99 Ctrl+Left", 0, 100, 99, 0, U, Qt::Key_Left, ctrl, nothing},
    {"0..100 at 5 Alt+Left", 0, 100, 5, 0, U, Qt::Key_Left, alt, nothing},
    {"0..100 at 10 Alt+Left gives 0", 0, 100, 10, 0, U, Qt::Key_Left, alt, units(0)},
    {"101..1000 at 101 Alt+Left", 101, 1000, 101, 0, U, Qt::Key_Left, alt, nothing},
    {"101..1000 at 111 Alt+Left gives 101", 101, 1000, 111, 0, U, Qt::Key_Left, alt, units(101)},
    {"scale 4 at 990000 Ctrl+Shift+Right", 100001, 1000000, 990000, 0, U, Qt::Key_Right, ctrlShift,
     units(1000000)},
    {"scale 4 at 990001 Ctrl+Shift+Right", 100001, 1000000, 990001, 0, U, Qt::Key_Right, ctrlShift,
     nothing},
    {"scale 4 at 110001 Ctrl+Shift+Left", 100001, 1000000, 110001, 0, U, Qt::Key_Left, ctrlShift,
     units(100001)},
    {"scale 4 at 110000 Ctrl+Shift+Left", 100001, 1000000, 110000, 0, U, Qt::Key_Left, ctrlShift,
     nothing},

    // The hundredths slider only knows Alt with the arrows.
    {"hundredths at 95 Alt+Right", 0, 100, 0, 95, H, Qt::Key_Right, alt, nothing},
    {"hundredths at 89 Alt+Right gives 99", 0, 100, 0, 89, H, Qt::Key_Right, alt, hundredths(99)},
    {"hundredths at 10 Alt+Left gives 0", 0, 100, 0, 10, H, Qt::Key_Left, alt, hundredths(0)},
    {"hundredths at 9 Alt+Left", 0, 100, 0, 9, H, Qt::Key_Left, alt, nothing},
    {"hundredths Ctrl+Right", 0, 100, 0, 0, H, Qt::Key_Right, ctrl, nothing},
    {"hundredths Shift+Right", 0, 100, 0, 0, H, Qt::Key_Right, shift, nothing},
    {"hundredths Ctrl+Shift+Left", 0, 100, 0, 50, H, Qt::Key_Left, ctrlShift, nothing},
    {"hundredths focus ignores the units slider's room", 0, 100, 0, 50, H, Qt::Key_Right, alt,
     hundredths(60)},

    // Focus decides which slider moves; no slider focused, no step.
    {"units focus Alt+Right leaves hundredths alone", 0, 100, 50, 50, U, Qt::Key_Right, alt,
     units(60)},
    {"no focus Alt+Right", 0, 100, 50, 50, N, Qt::Key_Right, alt, nothing},
    {"no focus Ctrl+Left", 0, 100, 50, 50, N, Qt::Key_Left, ctrl, nothing},

    // A set with any further member matches none of the tests.
    {"units Ctrl+Alt+Right", 0, 100, 0, 0, U, Qt::Key_Right, ctrlAlt, nothing},
    {"units Alt+Shift+Left", 0, 100, 50, 0, U, Qt::Key_Left, altShift, nothing},
    {"units Meta+Alt+Right", 0, 100, 0, 0, U, Qt::Key_Right, metaAlt, nothing},
    {"units Meta+Right", 0, 100, 0, 0, U, Qt::Key_Right, meta, nothing},
    {"units AltGr+Alt+Right", 0, 100, 0, 0, U, Qt::Key_Right, altGr | alt, nothing},
    {"hundredths AltGr+Alt+Left", 0, 100, 0, 50, H, Qt::Key_Left, altGr | alt, nothing},
    {"hundredths Ctrl+Alt+Right", 0, 100, 0, 0, H, Qt::Key_Right, ctrlAlt, nothing},
    {"Ctrl+Alt+F", 0, 100, 0, 0, N, Qt::Key_F, ctrlAlt, nothing},
    {"Meta+Ctrl+E", 0, 100, 0, 0, U, Qt::Key_E, metaCtrl, nothing},
    {"AltGr+Ctrl+D", 0, 100, 0, 0, N, Qt::Key_D, altGr | ctrl, nothing},
    {"Ctrl+Shift+F", 0, 100, 0, 0, U, Qt::Key_F, ctrlShift, nothing},
    {"Alt+D", 0, 100, 0, 0, N, Qt::Key_D, alt, nothing},
    {"F alone", 0, 100, 0, 0, N, Qt::Key_F, none, nothing},

    // The slider's own keys and the unused ones are nothing for the window.
    {"units plain Right", 0, 100, 50, 0, U, Qt::Key_Right, none, nothing},
    {"units plain Left", 0, 100, 50, 0, U, Qt::Key_Left, none, nothing},
    {"units Home", 0, 100, 50, 0, U, Qt::Key_Home, none, nothing},
    {"units Ctrl+Home", 0, 100, 50, 0, U, Qt::Key_Home, ctrl, nothing},
    {"units Alt+End", 0, 100, 50, 0, U, Qt::Key_End, alt, nothing},
    {"hundredths Shift+End", 0, 100, 0, 50, H, Qt::Key_End, shift, nothing},
    {"units Alt+Up", 0, 100, 50, 0, U, Qt::Key_Up, alt, nothing},
    {"units Ctrl+Down", 0, 100, 50, 0, U, Qt::Key_Down, ctrl, nothing},
    {"units Alt+Page Up", 0, 100, 50, 0, U, Qt::Key_PageUp, alt, nothing},

    // F1 with any set opens the help, whatever has the focus.
    {"F1", 0, 100, 0, 0, N, Qt::Key_F1, none, help},
    {"Shift+F1", 0, 100, 0, 0, U, Qt::Key_F1, shift, help},
    {"Ctrl+F1", 0, 100, 0, 0, H, Qt::Key_F1, ctrl, help},
    {"Alt+F1", 0, 100, 0, 0, N, Qt::Key_F1, alt, help},
    {"Ctrl+Alt+Meta+F1", 0, 100, 0, 0, N, Qt::Key_F1, ctrlAlt | meta, help},

    // The copies need exactly Ctrl and work whatever has the focus.
    {"Ctrl+F, no slider focused", 0, 100, 0, 0, N, Qt::Key_F, ctrl, francs},
    {"Ctrl+F, units focused", 0, 100, 0, 0, U, Qt::Key_F, ctrl, francs},
    {"Ctrl+E", 0, 100, 0, 0, H, Qt::Key_E, ctrl, euros},
    {"Ctrl+D", 0, 100, 0, 0, N, Qt::Key_D, ctrl, sentence},
};

// Needs no members; it only gives TEST_P a fixture that carries a Case.
class WindowShortcutsTable : public testing::TestWithParam<Case> {};

TEST_P(WindowShortcutsTable, GivesTheOneActionOrNone)
{
    const Case& c = GetParam();
    // The slider's own step is 1 throughout, so a target such as 510 from 500 shows that the
    // coarse steps do not depend on it.
    const SliderModel unitsSlider{c.min, c.max, 1, c.value};
    const SliderModel hundredthsSlider{0, 99, 1, c.hundredthsValue};
    const ShortcutAction got =
        shortcutFor(c.modifiers | c.key, c.focus, unitsSlider, hundredthsSlider);
    // Kind and target are compared separately, so a failure shows whether the wrong action was
    // chosen or the right one with a wrong value.
    EXPECT_EQ(got.kind, c.expected.kind);
    EXPECT_EQ(got.target, c.expected.target);
}

// Test names from the case descriptions, as letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    // The cast is needed because std::isalnum is undefined for negative values other than EOF,
    // which a plain char can hold. "Ctrl+F1" becomes "Ctrl_F1".
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// ValuesIn makes one test out of each row, so a new row in the table runs without further changes.
INSTANTIATE_TEST_SUITE_P(Shortcuts, WindowShortcutsTable, testing::ValuesIn(cases), caseName);

// Bounds from a hand-edited settings file can sit at the 32-bit limits; the sum must not wrap
// around into a target that passes the bound test.
TEST(WindowShortcutsLimits, StepsNearTheIntegerLimitsAreRefusedNotWrapped)
{
    const SliderModel hundredthsSlider{0, 99, 1, 0};
    // Five below the limit, so even the smallest coarse step of 10 goes past it. A sum wrapped in
    // 32 bits would turn negative and so look smaller than the maximum.
    const SliderModel top{0, INT32_MAX, 1, INT32_MAX - 5};
    EXPECT_EQ(shortcutFor(ctrlShift | Qt::Key_Right, U, top, hundredthsSlider), nothing);
    EXPECT_EQ(shortcutFor(alt | Qt::Key_Right, U, top, hundredthsSlider), nothing);

    // The mirrored case: a wrapped difference would come out as a large positive number, which is
    // not below the minimum.
    const SliderModel bottom{INT32_MIN, 0, 1, INT32_MIN + 5};
    EXPECT_EQ(shortcutFor(ctrlShift | Qt::Key_Left, U, bottom, hundredthsSlider), nothing);

    // Refusing everything near the limit would be wrong too: INT32_MAX - 10000 plus 10000 lands
    // exactly on the maximum and must pass. The width of this range does not fit in 32 bits
    // either.
    const SliderModel fullRange{INT32_MIN, INT32_MAX, 1, INT32_MAX - 10000};
    EXPECT_EQ(shortcutFor(ctrlShift | Qt::Key_Right, U, fullRange, hundredthsSlider),
              units(INT32_MAX));
}

TEST(ApplyStep, SetsTheFocusedSliderThroughItsSetterOnce)
{
    // Both sliders stand one Alt step below their maximum, so 90 goes to 100 and 89 to 99.
    SliderModel unitsSlider{0, 100, 1, 90};
    SliderModel hundredthsSlider{0, 99, 1, 89};
    int unitsChanges = 0;
    int hundredthsChanges = 0;
    // The callbacks count changes, which shows that the value went through the setter and that it
    // did so once per step.
    unitsSlider.onChange = [&] { ++unitsChanges; };
    hundredthsSlider.onChange = [&] { ++hundredthsChanges; };

    EXPECT_TRUE(applyStep(shortcutFor(alt | Qt::Key_Right, U, unitsSlider, hundredthsSlider),
                          unitsSlider, hundredthsSlider));
    EXPECT_EQ(unitsSlider.value(), 100);
    EXPECT_EQ(unitsChanges, 1);

    // Only the focus differs from the first press. The units slider is now at its maximum, which
    // must not stop the step of the other one.
    EXPECT_TRUE(applyStep(shortcutFor(alt | Qt::Key_Right, H, unitsSlider, hundredthsSlider),
                          unitsSlider, hundredthsSlider));
    EXPECT_EQ(hundredthsSlider.value(), 99);
    EXPECT_EQ(hundredthsChanges, 1);
    // Still 1 from the first press: a step on the hundredths slider must not notify the units
    // slider.
    EXPECT_EQ(unitsChanges, 1);
}

TEST(ApplyStep, LeavesBothSlidersAloneForOtherActions)
{
    SliderModel unitsSlider{0, 100, 1, 95};
    SliderModel hundredthsSlider{0, 99, 1, 95};
    // One counter for both sliders is enough, as neither may change.
    int changes = 0;
    unitsSlider.onChange = [&] { ++changes; };
    hundredthsSlider.onChange = [&] { ++changes; };

    // The false result tells the caller that no step was made and that the action is still to be
    // handled elsewhere.
    for (const ShortcutAction& action : {nothing, help, francs, euros, sentence})
        EXPECT_FALSE(applyStep(action, unitsSlider, hundredthsSlider));
    EXPECT_EQ(unitsSlider.value(), 95);
    EXPECT_EQ(hundredthsSlider.value(), 95);
    EXPECT_EQ(changes, 0);
}

// A value left outside its range by an edited file: the bound test looks at the target alone,
// and the setter clamps what passes.
TEST(ApplyStep, TargetBelowTheMinimumIsClampedBySetter)
{
    SliderModel unitsSlider{101, 1000, 1, 101};
    unitsSlider.setMinValue(500);  // the value stays 101, below the new minimum
    SliderModel hundredthsSlider{0, 99, 1, 0};
    // 101 + 10 = 111 is far below the new minimum of 500, but a step to the right is held against
    // the maximum of 1000 and so passes.
    const ShortcutAction action =
        shortcutFor(alt | Qt::Key_Right, U, unitsSlider, hundredthsSlider);
    EXPECT_EQ(action, units(111));
    applyStep(action, unitsSlider, hundredthsSlider);
    // The setter raises 111 to the minimum, so the step brings the slider back into its range.
    EXPECT_EQ(unitsSlider.value(), 500);
}

}  // namespace

TEST(KeepsKeyFromControl, OnlyTheCopiesAreTheWindowsAlone)
{
    // A copy has to win over the focused control, which could otherwise use the same key press
    // itself.
    for (const ShortcutAction& copy : {francs, euros, sentence})
        EXPECT_TRUE(keepsKeyFromControl(copy));
    // Help and the steps are actions of the window too, yet they do not keep the key from the
    // control.
    for (const ShortcutAction& other : {nothing, help, units(10), hundredths(10)})
        EXPECT_FALSE(keepsKeyFromControl(other));
}

struct LetterCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // True while the focus is in a field where the letter is input; the same press must then give
    // nothing.
    bool focusTakesText;
    // The letter to look for in the captions, or nullopt when the press is not meant for them.
    std::optional<Qt::Key> expected;
};

TEST(CaptionLetter, ALetterAloneReachesTheCaptionsUnlessTheFocusTakesText)
{
    // A and Z check that both ends of the letter range are included. Each modifier is tried with
    // the same E, so a nullopt there can come only from the modifier, and the digit, arrow and F1
    // rows do the same for the key.
    const LetterCase letters[] = {
        {"e alone", Qt::Key_E, none, false, Qt::Key_E},
        {"a, first letter", Qt::Key_A, none, false, Qt::Key_A},
        {"z, last letter", Qt::Key_Z, none, false, Qt::Key_Z},
        {"e typed into a text field", Qt::Key_E, none, true, std::nullopt},
        {"Ctrl+E is a copy", Qt::Key_E, ctrl, false, std::nullopt},
        {"Alt+E is the toolkit's own", Qt::Key_E, alt, false, std::nullopt},
        {"Shift+E is no letter alone", Qt::Key_E, shift, false, std::nullopt},
        {"Meta+E", Qt::Key_E, meta, false, std::nullopt},
        {"AltGr+E", Qt::Key_E, altGr, false, std::nullopt},
        {"a digit", Qt::Key_5, none, false, std::nullopt},
        {"an arrow", Qt::Key_Right, none, false, std::nullopt},
        {"F1", Qt::Key_F1, none, false, std::nullopt},
    };
    for (const LetterCase& c : letters)
        EXPECT_EQ(captionLetter(c.modifiers | c.key, c.focusTakesText), c.expected) << c.what;
}

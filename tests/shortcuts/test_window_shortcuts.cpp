/*
 * Checks how a key press, the focus and both slider models lead to one action, and how that action
 * is then carried out. A table of cases drives shortcutFor, which only computes: a step carries
 * the value to reach, and a step past its bound gives no action. Separate tests cover the 32-bit
 * limits and applyStep, which passes the target to the setter of the right slider. The last tests
 * settle which actions are kept from the focused control and which bare letters reach the
 * captions.
 */
#include "shortcuts/window_shortcuts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

// Readable failures: "stepUnits 100" rather than raw bytes.
void PrintTo(const ShortcutAction& a, std::ostream* os)
{
    // The names are indexed by the numeric value of the kind, so they have to stay in the order of
    // the Shortcut enumeration; a new kind needs its name at the same place.
    static const char* const names[] = {"none",         "help",      "copyFrancs",    "copyEuros",
                                        "copySentence", "stepUnits", "stepHundredths"};
    *os << names[static_cast<int>(a.kind)] << ' ' << a.target;
}

namespace {

// Short names keep one case to a line or two in the table below.
constexpr std::uint8_t none = mods::none;
constexpr std::uint8_t shift = mods::shift;
constexpr std::uint8_t alt = mods::alt;
constexpr std::uint8_t ctrl = mods::ctrl;
constexpr std::uint8_t ctrlShift = mods::ctrl | mods::shift;
constexpr std::uint8_t ctrlAlt = mods::ctrl | mods::alt;
constexpr std::uint8_t altShift = mods::alt | mods::shift;
// Whatever the set holds besides Ctrl, Alt and Shift is folded into this one member, so Meta
// stands in for all such keys.
constexpr std::uint8_t meta = mods::other;
constexpr std::uint8_t metaCtrl = mods::other | mods::ctrl;
constexpr std::uint8_t metaAlt = mods::other | mods::alt;

constexpr auto U = SliderFocus::units;
constexpr auto H = SliderFocus::hundredths;
constexpr auto N = SliderFocus::none;

// Comparisons cover the target as well as the kind, so a refused step must not leave its computed
// target behind.
const ShortcutAction nothing{};
const ShortcutAction help{Shortcut::help};
const ShortcutAction francs{Shortcut::copyFrancs};
const ShortcutAction euros{Shortcut::copyEuros};
const ShortcutAction sentence{Shortcut::copySentence};
// The target is the value the slider is to reach, not the distance: Alt+Right at 500 expects
// units(510).
ShortcutAction units(std::int32_t target)
{
    return {Shortcut::stepUnits, target};
}
ShortcutAction hundredths(std::int32_t target)
{
    return {Shortcut::stepHundredths, target};
}

// One row of the table: the state of both sliders, the focus, the key press and the one action
// expected from them.
struct Case {
    // Also the source of the test name, so two rows may not differ in punctuation alone: "+10" and
    // "-10" would both end in "_10", and GoogleTest rejects duplicate names.
    const char* what;
    std::int32_t min, max, value;  // unitsSlider
    // Given in every row, even with the units slider focused, so that a step taken from the wrong
    // slider shows in the target.
    std::int32_t hundredthsValue;  // hundredthsSlider, always 0..99
    SliderFocus focus;
    std::uint16_t key;
    std::uint8_t set;
    ShortcutAction expected;
};

// GoogleTest prints a parameter through this operator, so a failing row shows its description.
std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.what;
}

// The bound cases come in neighbouring pairs. With a step of 10000 and a maximum of 1000000,
// 990000 lands on the bound and is accepted, while 990001 would reach 1000001 and gives nothing.
// Going left, 110001 lands on the minimum 100001 and 110000 misses it by one.
const Case cases[] = {
    // The coarse steps of the units slider, each direction and set, well inside the scale.
    {"units Alt+Right +10", 101, 1000, 500, 0, U, vk::right, alt, units(510)},
    {"units Ctrl+Right +100", 101, 1000, 500, 0, U, vk::right, ctrl, units(600)},
    {"units Shift+Right +1000", 1001, 10000, 5000, 0, U, vk::right, shift, units(6000)},
    {"units Ctrl+Shift+Right +10000", 10001, 100000, 50000, 0, U, vk::right, ctrlShift,
     units(60000)},
    {"units Alt+Left -10", 101, 1000, 500, 0, U, vk::left, alt, units(490)},
    {"units Ctrl+Left -100", 101, 1000, 500, 0, U, vk::left, ctrl, units(400)},
    {"units Shift+Left -1000", 1001, 10000, 5000, 0, U, vk::left, shift, units(4000)},
    {"units Ctrl+Shift+Left -10000", 10001, 100000, 50000, 0, U, vk::left, ctrlShift, units(40000)},

    // Bound test: a target past the bound is no action (no clamping); a target on it passes.
    {"0..100 at 95 Alt+Right passes 100", 0, 100, 95, 0, U, vk::right, alt, nothing},
    {"0..100 at 90 Alt+Right lands on 100", 0, 100, 90, 0, U, vk::right, alt, units(100)},
    {"0..100 at 91 Alt+Right passes 100", 0, 100, 91, 0, U, vk::right, alt, nothing},
    {"0..100 at 0 Shift+Right", 0, 100, 0, 0, U, vk::right, shift, nothing},
    {"0..100 at 0 Ctrl+Shift+Right", 0, 100, 0, 0, U, vk::right, ctrlShift, nothing},
    {"0..100 at 100 Shift+Left", 0, 100, 100, 0, U, vk::left, shift, nothing},
    {"0..100 at 100 Ctrl+Shift+Left", 0, 100, 100, 0, U, vk::left, ctrlShift, nothing},
    {"0..100 at 0 Ctrl+Right gives 100", 0, 100, 0, 0, U, vk::right, ctrl, units(100)},
    {"0..100 at 1 Ctrl+Right", 0, 100, 1, 0, U, vk::right, ctrl, nothing},
    {"0..100 at 100 Ctrl+Left gives 0", 0, 100, 100, 0, U, vk::left, ctrl, units(0)},
    {"0..100 at 99 Ctrl+Left", 0, 100, 99, 0, U, vk::left, ctrl, nothing},
    {"0..100 at 5 Alt+Left", 0, 100, 5, 0, U, vk::left, alt, nothing},
    {"0..100 at 10 Alt+Left gives 0", 0, 100, 10, 0, U, vk::left, alt, units(0)},
    {"101..1000 at 101 Alt+Left", 101, 1000, 101, 0, U, vk::left, alt, nothing},
    {"101..1000 at 111 Alt+Left gives 101", 101, 1000, 111, 0, U, vk::left, alt, units(101)},
    {"scale 4 at 990000 Ctrl+Shift+Right", 100001, 1000000, 990000, 0, U, vk::right, ctrlShift,
     units(1000000)},
    {"scale 4 at 990001 Ctrl+Shift+Right", 100001, 1000000, 990001, 0, U, vk::right, ctrlShift,
     nothing},
    {"scale 4 at 110001 Ctrl+Shift+Left", 100001, 1000000, 110001, 0, U, vk::left, ctrlShift,
     units(100001)},
    {"scale 4 at 110000 Ctrl+Shift+Left", 100001, 1000000, 110000, 0, U, vk::left, ctrlShift,
     nothing},

    // The hundredths slider only knows Alt with the arrows.
    {"hundredths at 95 Alt+Right", 0, 100, 0, 95, H, vk::right, alt, nothing},
    {"hundredths at 89 Alt+Right gives 99", 0, 100, 0, 89, H, vk::right, alt, hundredths(99)},
    {"hundredths at 10 Alt+Left gives 0", 0, 100, 0, 10, H, vk::left, alt, hundredths(0)},
    {"hundredths at 9 Alt+Left", 0, 100, 0, 9, H, vk::left, alt, nothing},
    {"hundredths Ctrl+Right", 0, 100, 0, 0, H, vk::right, ctrl, nothing},
    {"hundredths Shift+Right", 0, 100, 0, 0, H, vk::right, shift, nothing},
    {"hundredths Ctrl+Shift+Left", 0, 100, 0, 50, H, vk::left, ctrlShift, nothing},
    {"hundredths focus ignores the units slider's room", 0, 100, 0, 50, H, vk::right, alt,
     hundredths(60)},

    // Focus decides which slider moves; no slider focused, no step.
    {"units focus Alt+Right leaves hundredths alone", 0, 100, 50, 50, U, vk::right, alt, units(60)},
    {"no focus Alt+Right", 0, 100, 50, 50, N, vk::right, alt, nothing},
    {"no focus Ctrl+Left", 0, 100, 50, 50, N, vk::left, ctrl, nothing},

    // A set with any further member matches none of the tests.
    {"units Ctrl+Alt+Right", 0, 100, 0, 0, U, vk::right, ctrlAlt, nothing},
    {"units Alt+Shift+Left", 0, 100, 50, 0, U, vk::left, altShift, nothing},
    {"units Meta+Alt+Right", 0, 100, 0, 0, U, vk::right, metaAlt, nothing},
    {"units Meta+Right", 0, 100, 0, 0, U, vk::right, meta, nothing},
    {"hundredths Ctrl+Alt+Right", 0, 100, 0, 0, H, vk::right, ctrlAlt, nothing},
    {"Ctrl+Alt+F", 0, 100, 0, 0, N, vk::f, ctrlAlt, nothing},
    {"Meta+Ctrl+E", 0, 100, 0, 0, U, vk::e, metaCtrl, nothing},
    {"Ctrl+Shift+F", 0, 100, 0, 0, U, vk::f, ctrlShift, nothing},
    {"Alt+D", 0, 100, 0, 0, N, vk::d, alt, nothing},
    {"F alone", 0, 100, 0, 0, N, vk::f, none, nothing},

    // The slider's own keys and the unused ones are nothing for the window.
    {"units plain Right", 0, 100, 50, 0, U, vk::right, none, nothing},
    {"units plain Left", 0, 100, 50, 0, U, vk::left, none, nothing},
    {"units Home", 0, 100, 50, 0, U, vk::home, none, nothing},
    {"units Ctrl+Home", 0, 100, 50, 0, U, vk::home, ctrl, nothing},
    {"units Alt+End", 0, 100, 50, 0, U, vk::end, alt, nothing},
    {"hundredths Shift+End", 0, 100, 0, 50, H, vk::end, shift, nothing},
    {"units Alt+Up", 0, 100, 50, 0, U, vk::up, alt, nothing},
    {"units Ctrl+Down", 0, 100, 50, 0, U, vk::down, ctrl, nothing},
    {"units Alt+Page Up", 0, 100, 50, 0, U, vk::pageUp, alt, nothing},

    // F1 with any set opens the help, whatever has the focus.
    {"F1", 0, 100, 0, 0, N, vk::f1, none, help},
    {"Shift+F1", 0, 100, 0, 0, U, vk::f1, shift, help},
    {"Ctrl+F1", 0, 100, 0, 0, H, vk::f1, ctrl, help},
    {"Alt+F1", 0, 100, 0, 0, N, vk::f1, alt, help},
    {"Ctrl+Alt+Meta+F1", 0, 100, 0, 0, N, vk::f1, ctrlAlt | meta, help},

    // The copies need exactly Ctrl and work whatever has the focus.
    {"Ctrl+F, no slider focused", 0, 100, 0, 0, N, vk::f, ctrl, francs},
    {"Ctrl+F, units focused", 0, 100, 0, 0, U, vk::f, ctrl, francs},
    {"Ctrl+E", 0, 100, 0, 0, H, vk::e, ctrl, euros},
    {"Ctrl+D", 0, 100, 0, 0, N, vk::d, ctrl, sentence},
};

// Needs no state of its own, as each row carries all that its test uses.
class WindowShortcutsTable : public testing::TestWithParam<Case> {};

TEST_P(WindowShortcutsTable, GivesTheOneActionOrNone)
{
    const Case& c = GetParam();
    // Both models are const, so working out an action cannot move a slider; that is left to
    // applyStep.
    const SliderModel unitsSlider{c.min, c.max, 1, c.value};
    const SliderModel hundredthsSlider{0, 99, 1, c.hundredthsValue};
    const ShortcutAction got = shortcutFor({c.key, c.set}, c.focus, unitsSlider, hundredthsSlider);
    // Kind and target are compared apart, so a failure tells a wrong choice of action from a wrong
    // sum.
    EXPECT_EQ(got.kind, c.expected.kind);
    EXPECT_EQ(got.target, c.expected.target);
}

// Test names from the case descriptions, as letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold. Each other character becomes one underscore, so "0..100" turns into "0__100".
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// Each row becomes a test of its own, so one failing case does not hide the others and can be run
// alone by its name.
INSTANTIATE_TEST_SUITE_P(Shortcuts, WindowShortcutsTable, testing::ValuesIn(cases), caseName);

// Bounds from a hand-edited settings file can sit at the 32-bit limits; the sum must not wrap
// around into a target that passes the bound test.
TEST(WindowShortcutsLimits, StepsNearTheIntegerLimitsAreRefusedNotWrapped)
{
    const SliderModel hundredthsSlider{0, 99, 1, 0};
    // Five below the limit, even the step of ten would overflow. A wrapped sum would be a large
    // negative number, which lies below the maximum and would look like a valid target.
    const SliderModel top{0, INT32_MAX, 1, INT32_MAX - 5};
    EXPECT_EQ(shortcutFor({vk::right, ctrlShift}, U, top, hundredthsSlider), nothing);
    EXPECT_EQ(shortcutFor({vk::right, alt}, U, top, hundredthsSlider), nothing);

    // The mirror case: the difference would wrap to a large positive number, which lies above the
    // minimum.
    const SliderModel bottom{INT32_MIN, 0, 1, INT32_MIN + 5};
    EXPECT_EQ(shortcutFor({vk::left, ctrlShift}, U, bottom, hundredthsSlider), nothing);

    // Exactly 10000 below the limit the sum still fits and lands on the maximum, so a guard that
    // refused every step near the limit would fail here.
    const SliderModel fullRange{INT32_MIN, INT32_MAX, 1, INT32_MAX - 10000};
    EXPECT_EQ(shortcutFor({vk::right, ctrlShift}, U, fullRange, hundredthsSlider),
              units(INT32_MAX));
}

TEST(ApplyStep, SetsTheFocusedSliderThroughItsSetterOnce)
{
    // Both start one coarse step below their maximum: 90 + 10 is 100 and 89 + 10 is 99.
    SliderModel unitsSlider{0, 100, 1, 90};
    SliderModel hundredthsSlider{0, 99, 1, 89};
    int unitsChanges = 0;
    int hundredthsChanges = 0;
    unitsSlider.onChange = [&] { ++unitsChanges; };
    hundredthsSlider.onChange = [&] { ++hundredthsChanges; };

    EXPECT_TRUE(applyStep(shortcutFor({vk::right, alt}, U, unitsSlider, hundredthsSlider),
                          unitsSlider, hundredthsSlider));
    EXPECT_EQ(unitsSlider.value(), 100);
    // One callback for one step shows that the value goes through the setter a single time.
    EXPECT_EQ(unitsChanges, 1);

    EXPECT_TRUE(applyStep(shortcutFor({vk::right, alt}, H, unitsSlider, hundredthsSlider),
                          unitsSlider, hundredthsSlider));
    EXPECT_EQ(hundredthsSlider.value(), 99);
    EXPECT_EQ(hundredthsChanges, 1);
    // Still one: the second step must not touch the units slider.
    EXPECT_EQ(unitsChanges, 1);
}

TEST(ApplyStep, LeavesBothSlidersAloneForOtherActions)
{
    SliderModel unitsSlider{0, 100, 1, 95};
    SliderModel hundredthsSlider{0, 99, 1, 95};
    int changes = 0;
    // Both sliders share one counter, since no change is expected from either.
    unitsSlider.onChange = [&] { ++changes; };
    hundredthsSlider.onChange = [&] { ++changes; };

    // The copies and the help are carried out elsewhere; false tells the caller that no slider
    // step was made.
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
    const ShortcutAction action = shortcutFor({vk::right, alt}, U, unitsSlider, hundredthsSlider);
    // 101 + 10 is 111. A step to the right is held against the maximum 1000 only, so a target
    // below the minimum 500 still passes.
    EXPECT_EQ(action, units(111));
    applyStep(action, unitsSlider, hundredthsSlider);
    // The setter raises 111 to the minimum, so the slider is back inside its range after one step.
    EXPECT_EQ(unitsSlider.value(), 500);
}

}  // namespace

// The constants and helpers of the unnamed namespace above can still be used here, because they
// belong to the same source file.
TEST(KeepsKeyFromControl, OnlyTheCopiesAreTheWindowsAlone)
{
    for (const ShortcutAction& copy : {francs, euros, sentence})
        EXPECT_TRUE(keepsKeyFromControl(copy));
    // Steps are among those passed on: the focused slider sees the key too and claims the arrow
    // without moving a second time.
    for (const ShortcutAction& other : {nothing, help, units(10), hundredths(10)})
        EXPECT_FALSE(keepsKeyFromControl(other));
}

// One key press with the kind of focus it meets, and the letter expected to reach the captions.
struct LetterCase {
    const char* what;
    std::uint16_t key;
    std::uint8_t set;
    // True when the focused control takes typed text, in which case the letter belongs to that
    // control.
    bool focusTakesText;
    // vk::none means that no letter is passed on.
    std::uint16_t expected;
};

TEST(CaptionLetter, ALetterAloneReachesTheCaptionsUnlessTheFocusTakesText)
{
    // a and z mark both ends of the accepted range. The rows with e change one condition at a
    // time, so each shows a single reason for refusing the letter.
    const LetterCase letters[] = {
        {"e alone", vk::e, none, false, vk::e},
        {"a, first letter", vk::a, none, false, vk::a},
        {"z, last letter", vk::z, none, false, vk::z},
        {"e typed into a text field", vk::e, none, true, vk::none},
        {"Ctrl+E is a copy", vk::e, ctrl, false, vk::none},
        {"Alt+E is the toolkit's own", vk::e, alt, false, vk::none},
        {"Shift+E is no letter alone", vk::e, shift, false, vk::none},
        {"Meta+E", vk::e, meta, false, vk::none},
        {"a digit", 0x35, none, false, vk::none},
        {"an arrow", vk::right, none, false, vk::none},
        {"F1", vk::f1, none, false, vk::none},
    };
    // The description goes into the failure message, because all rows share this one test.
    for (const LetterCase& c : letters)
        EXPECT_EQ(captionLetter({c.key, c.set}, c.focusTakesText), c.expected) << c.what;
}

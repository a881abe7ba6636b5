/*
 * Decides what a key press asks of the main window, and separately carries out the slider steps.
 * shortcutFor only reads the sliders and returns an action holding an absolute target; applyStep
 * later writes that target, so a slider moved between the two calls would lose its move. Modifier
 * sets are compared whole: Ctrl+Shift+F is not Ctrl+F, and F1 alone ignores them.
 */
#include "shortcuts/window_shortcuts.h"

#include <array>
#include <optional>

namespace {

// The sign of the step also picks the bound that coarseStep checks: the maximum when positive, the
// minimum when negative.
struct CoarseStep {
    QKeyCombination press;
    std::int32_t step;
};

constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Tested in this order; one press matches at most one of them.
constexpr std::array<CoarseStep, 8> unitsSteps{{
    {Qt::AltModifier | Qt::Key_Right, 10},
    {Qt::ControlModifier | Qt::Key_Right, 100},
    {Qt::ShiftModifier | Qt::Key_Right, 1000},
    {ctrlShift | Qt::Key_Right, 10000},
    {Qt::AltModifier | Qt::Key_Left, -10},
    {Qt::ControlModifier | Qt::Key_Left, -100},
    {Qt::ShiftModifier | Qt::Key_Left, -1000},
    {ctrlShift | Qt::Key_Left, -10000},
}};

// Only Alt steps this slider; Ctrl or Shift with an arrow matches nothing here and ends as the
// empty action.
constexpr std::array<CoarseStep, 2> hundredthsSteps{{
    {Qt::AltModifier | Qt::Key_Right, 10},
    {Qt::AltModifier | Qt::Key_Left, -10},
}};

// The matching step's action, none when the target passes the bound; nullopt when none matches.
template <std::size_t N>
std::optional<ShortcutAction> coarseStep(const std::array<CoarseStep, N>& steps,
                                         QKeyCombination press, const SliderModel& slider,
                                         Shortcut kind)
{
    for (const CoarseStep& s : steps) {
        if (press != s.press)
            continue;
        // Values from an edited settings file may sit at the 32-bit limits: add without wrapping.
        const std::int64_t target = std::int64_t{slider.value()} + s.step;
        // Landing exactly on a bound is allowed, but a step is never shortened to reach it: at 995
        // with a maximum of 1000, Alt+Right aims at 1005 and gives the empty action.
        if (s.step > 0 ? target > slider.maxValue() : target < slider.minValue())
            return ShortcutAction{};
        return ShortcutAction{kind, static_cast<std::int32_t>(target)};
    }
    return std::nullopt;
}

}  // namespace

ShortcutAction shortcutFor(QKeyCombination press, SliderFocus focus, const SliderModel& unitsSlider,
                           const SliderModel& hundredthsSlider)
{
    // F1 asks for help whatever the modifiers.
    if (press.key() == Qt::Key_F1)
        return {Shortcut::Help};
    if (press == (Qt::ControlModifier | Qt::Key_F))
        return {Shortcut::CopyFrancs};
    if (press == (Qt::ControlModifier | Qt::Key_E))
        return {Shortcut::CopyEuros};
    if (press == (Qt::ControlModifier | Qt::Key_D))
        return {Shortcut::CopySentence};
    if (focus == SliderFocus::Units) {
        if (auto action = coarseStep(unitsSteps, press, unitsSlider, Shortcut::StepUnits))
            return *action;
    }
    if (focus == SliderFocus::Hundredths) {
        if (auto action =
                coarseStep(hundredthsSteps, press, hundredthsSlider, Shortcut::StepHundredths))
            return *action;
    }
    return {};
}

bool keepsKeyFromControl(const ShortcutAction& action)
{
    return action.kind == Shortcut::CopyFrancs || action.kind == Shortcut::CopyEuros
           || action.kind == Shortcut::CopySentence;
}

std::optional<Qt::Key> captionLetter(QKeyCombination press, bool focusTakesText)
{
    // The range test works because Qt numbers Key_A to Key_Z without gaps. Shift counts as a
    // modifier, so Shift+A is refused, and accented letters fall outside the range.
    const Qt::Key key = press.key();
    if (focusTakesText || press.keyboardModifiers() != Qt::NoModifier || key < Qt::Key_A
        || key > Qt::Key_Z)
        return std::nullopt;
    return key;
}

bool applyStep(const ShortcutAction& action, SliderModel& unitsSlider,
               SliderModel& hundredthsSlider)
{
    switch (action.kind) {
    case Shortcut::StepUnits:
        // The target is the new value, not an increment, so applying the same action twice asks
        // for the same value.
        unitsSlider.setValue(action.target);
        return true;
    case Shortcut::StepHundredths:
        hundredthsSlider.setValue(action.target);
        return true;
    default:
        return false;
    }
}

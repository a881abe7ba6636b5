/*
 * Decides what a key press means for the window, apart from carrying it out. shortcutFor only
 * reads the sliders and returns an action; for a step, applyStep later writes the target computed
 * there. Steps are looked up in one table per slider, chosen by focus.
 */
#include "shortcuts/window_shortcuts.h"

#include <array>
#include <optional>

namespace {

struct CoarseStep {
    std::uint16_t key;
    std::uint8_t shift;
    std::int32_t step;
};

// Tested in this order; one key and set matches at most one of them.
constexpr std::array<CoarseStep, 8> unitsSteps{{
    {vk::right, mods::alt, 10},
    {vk::right, mods::ctrl, 100},
    {vk::right, mods::shift, 1000},
    {vk::right, mods::ctrl | mods::shift, 10000},
    {vk::left, mods::alt, -10},
    {vk::left, mods::ctrl, -100},
    {vk::left, mods::shift, -1000},
    {vk::left, mods::ctrl | mods::shift, -10000},
}};

// Only Alt steps exist here, so Ctrl+Right on this slider matches nothing and yields no action.
constexpr std::array<CoarseStep, 2> hundredthsSteps{{
    {vk::right, mods::alt, 10},
    {vk::left, mods::alt, -10},
}};

// The matching step's action, none when the target passes the bound; nullopt when none matches.
template <std::size_t N>
std::optional<ShortcutAction> coarseStep(const std::array<CoarseStep, N>& steps,
                                         const KeyPress& press, const SliderModel& slider,
                                         Shortcut kind)
{
    for (const CoarseStep& s : steps) {
        // The whole modifier set must be equal: Ctrl+Shift+Right is 5 and so matches neither the
        // Ctrl entry (4) nor the Shift one (1).
        if (press.key != s.key || press.shift != s.shift)
            continue;
        // Values from an edited settings file may sit at the 32-bit limits: add without wrapping.
        const std::int64_t target = std::int64_t{slider.value()} + s.step;
        // A step past the bound is dropped, not clamped: from 95 with a maximum of 100, +10 gives
        // 105 and no action, while from 90 it lands on 100 and is allowed.
        if (s.step > 0 ? target > slider.maxValue() : target < slider.minValue())
            return ShortcutAction{};
        return ShortcutAction{kind, static_cast<std::int32_t>(target)};
    }
    return std::nullopt;
}

}  // namespace

ShortcutAction shortcutFor(const KeyPress& press, SliderFocus focus, const SliderModel& unitsSlider,
                           const SliderModel& hundredthsSlider)
{
    // Tested before any modifier, so Shift+F1 or Ctrl+F1 asks for help too.
    if (press.key == vk::f1)
        return {Shortcut::help};
    if (press.shift == mods::ctrl) {
        if (press.key == vk::f)
            return {Shortcut::copyFrancs};
        if (press.key == vk::e)
            return {Shortcut::copyEuros};
        if (press.key == vk::d)
            return {Shortcut::copySentence};
    }
    if (focus == SliderFocus::units) {
        if (auto action = coarseStep(unitsSteps, press, unitsSlider, Shortcut::stepUnits))
            return *action;
    }
    if (focus == SliderFocus::hundredths) {
        if (auto action =
                coarseStep(hundredthsSteps, press, hundredthsSlider, Shortcut::stepHundredths))
            return *action;
    }
    return {};
}

bool keepsKeyFromControl(const ShortcutAction& action)
{
    return action.kind == Shortcut::copyFrancs || action.kind == Shortcut::copyEuros
           || action.kind == Shortcut::copySentence;
}

std::uint16_t captionLetter(const KeyPress& press, bool focusTakesText)
{
    // The range test relies on letters being contiguous from 0x41 to 0x5A; digits lie below it and
    // function keys above.
    if (focusTakesText || press.shift != mods::none || press.key < vk::a || press.key > vk::z)
        return vk::none;
    return press.key;
}

bool applyStep(const ShortcutAction& action, SliderModel& unitsSlider,
               SliderModel& hundredthsSlider)
{
    // The target is an absolute value, so a slider change made after shortcutFor would be
    // overwritten, not added to.
    switch (action.kind) {
    case Shortcut::stepUnits:
        unitsSlider.setValue(action.target);
        return true;
    case Shortcut::stepHundredths:
        hundredthsSlider.setValue(action.target);
        return true;
    default:
        return false;
    }
}

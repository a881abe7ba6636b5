#pragma once
#include "conversion/slider_model.h"

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <optional>

// Which amount slider has the keyboard focus, if either.
enum class SliderFocus : std::uint8_t { None, Units, Hundredths };

enum class Shortcut : std::uint8_t {
    None,
    Help,            // open the help window
    CopyFrancs,      // Ctrl+F
    CopyEuros,       // Ctrl+E
    CopySentence,    // Ctrl+D
    StepUnits,       // set unitsSlider to target
    StepHundredths,  // set hundredthsSlider to target
};

// The one thing a key press asks of the main window.
struct ShortcutAction {
    Shortcut kind = Shortcut::None;
    std::int32_t target = 0;  // the new slider value, for the two step kinds only

    friend bool operator==(const ShortcutAction&, const ShortcutAction&) = default;
};

// What a key press asks of the window before the focused control sees it: help, one of the
// copies, or a coarse slider step that stays within the slider's bounds; a step that would pass a
// bound is no action at all. The press goes on to the focused control afterwards, unless
// keepsKeyFromControl says otherwise.
ShortcutAction shortcutFor(QKeyCombination press, SliderFocus focus, const SliderModel& unitsSlider,
                           const SliderModel& hundredthsSlider);

// The copies are the window's alone: a text control's own binding of the same key (on X11, Ctrl+D
// deletes a character and Ctrl+E goes to the end of the line) must not act as well.
bool keepsKeyFromControl(const ShortcutAction& action);

// A letter pressed alone where the focused control takes no typed text (a slider, a button, a check
// box, a radio item, a read-only field) acts as Alt with that letter does: it reaches the caption
// that underlines it. The letter's key (Qt::Key_A .. Qt::Key_Z), or nothing when the press is no
// such letter.
std::optional<Qt::Key> captionLetter(QKeyCombination press, bool focusTakesText);

// Carries out a step action through the slider's value setter (which recomputes on a change);
// returns false, touching nothing, for any other kind.
bool applyStep(const ShortcutAction& action, SliderModel& unitsSlider,
               SliderModel& hundredthsSlider);

/*
 * Translates Qt's key and modifier values into the numbering and bit set that the shortcut code
 * compares. The key and the modifiers are converted independently, so an unmapped key still
 * carries its modifiers, with vk::none as its code.
 */
#include "shortcuts/key_event.h"

namespace {

std::uint16_t virtualKey(int qtKey)
{
    // Qt numbers letters and digits by their upper-case ASCII code, as the virtual keys do.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::uint16_t>(qtKey);
    // Both numberings run without gaps here, so an offset is enough: F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(vk::f1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Escape:
        return vk::escape;
    case Qt::Key_PageUp:
        return vk::pageUp;
    case Qt::Key_PageDown:
        return vk::pageDown;
    case Qt::Key_End:
        return vk::end;
    case Qt::Key_Home:
        return vk::home;
    case Qt::Key_Left:
        return vk::left;
    case Qt::Key_Up:
        return vk::up;
    case Qt::Key_Right:
        return vk::right;
    case Qt::Key_Down:
        return vk::down;
    default:
        return vk::none;
    }
}

std::uint8_t modifierSet(Qt::KeyboardModifiers modifiers)
{
    std::uint8_t set = mods::none;
    if (modifiers.testFlag(Qt::ShiftModifier))
        set |= mods::shift;
    if (modifiers.testFlag(Qt::AltModifier))
        set |= mods::alt;
    if (modifiers.testFlag(Qt::ControlModifier))
        set |= mods::ctrl;
    // Ctrl with Meta gives 4 | 8 = 12, which fails an equality test against mods::ctrl.
    if (modifiers.testAnyFlags(Qt::MetaModifier | Qt::GroupSwitchModifier))
        set |= mods::other;
    return set;
}

}  // namespace

KeyPress keyPressFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    return {virtualKey(qtKey), modifierSet(modifiers)};
}

/*
 * Checks that keyPressFromQt turns a Qt key and its modifier flags into the key code and modifier
 * set the shortcut code compares. A table covers named keys, modifier combinations and keys that
 * map to no code, and a loop covers the letters A to Z. Key and set are checked apart, because a
 * key without a code still keeps its modifiers.
 */
#include "shortcuts/key_event.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyPressFromQt, MapsKeysAndModifierSet)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        std::uint16_t key;
        std::uint8_t set;
    };
    // Ctrl with Alt stays two separate members, whereas Meta and the group switch both end up in
    // mods::other.
    const Case cases[] = {
        {Qt::Key_F, Qt::ControlModifier, vk::f, mods::ctrl},
        {Qt::Key_E, Qt::ControlModifier, vk::e, mods::ctrl},
        {Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, vk::d, mods::ctrl | mods::shift},
        {Qt::Key_F1, Qt::NoModifier, vk::f1, mods::none},
        {Qt::Key_F12, Qt::AltModifier, 0x7B, mods::alt},
        {Qt::Key_Left, Qt::AltModifier, vk::left, mods::alt},
        {Qt::Key_Right, Qt::ShiftModifier, vk::right, mods::shift},
        {Qt::Key_Up, Qt::NoModifier, vk::up, mods::none},
        {Qt::Key_Down, Qt::NoModifier, vk::down, mods::none},
        {Qt::Key_Home, Qt::NoModifier, vk::home, mods::none},
        {Qt::Key_End, Qt::NoModifier, vk::end, mods::none},
        {Qt::Key_PageUp, Qt::NoModifier, vk::pageUp, mods::none},
        {Qt::Key_PageDown, Qt::NoModifier, vk::pageDown, mods::none},
        {Qt::Key_Escape, Qt::NoModifier, vk::escape, mods::none},
        {Qt::Key_5, Qt::NoModifier, 0x35, mods::none},
        // The keypad flag says where the key is, it is no held modifier.
        {Qt::Key_Right, Qt::KeypadModifier | Qt::ControlModifier | Qt::ShiftModifier, vk::right,
         mods::ctrl | mods::shift},
        {Qt::Key_Home, Qt::KeypadModifier, vk::home, mods::none},
        // Meta/Super and AltGr are further members that make every test fail.
        {Qt::Key_F, Qt::ControlModifier | Qt::MetaModifier, vk::f, mods::ctrl | mods::other},
        {Qt::Key_Right, Qt::MetaModifier, vk::right, mods::other},
        {Qt::Key_E, Qt::GroupSwitchModifier, vk::e, mods::other},
        {Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, vk::left, mods::ctrl | mods::alt},
        // Keys with no virtual code here.
        {Qt::Key_Space, Qt::NoModifier, vk::none, mods::none},
        {Qt::Key_Shift, Qt::ShiftModifier, vk::none, mods::shift},
        {Qt::Key_Eacute, Qt::NoModifier, vk::none, mods::none},
    };
    for (const Case& c : cases) {
        const KeyPress got = keyPressFromQt(c.qtKey, c.modifiers);
        EXPECT_EQ(got.key, c.key) << "Qt key 0x" << std::hex << c.qtKey;
        // The member called shift holds the whole modifier set, not the Shift key alone. Both
        // sides are cast to int because an 8-bit value would be printed as a character.
        EXPECT_EQ(int(got.shift), int(c.set)) << "Qt key 0x" << std::hex << c.qtKey;
    }
}

// Qt reports a letter by its key whatever the case the text would have.
TEST(KeyPressFromQt, EveryLetterByItsUpperCaseCode)
{
    // Qt numbers Key_A to Key_Z without gaps by their upper-case character codes, so the loop
    // counter is itself the expected code.
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        EXPECT_EQ(keyPressFromQt(k, Qt::ShiftModifier),
                  (KeyPress{static_cast<std::uint16_t>(k), mods::shift}));
}

}  // namespace

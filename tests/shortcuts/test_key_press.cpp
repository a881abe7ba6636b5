/*
 * Checks that keyPress joins a key code and its modifiers into one QKeyCombination, with the
 * keypad flag taken out. Shortcuts compare whole combinations, so a leftover flag would make an
 * arrow on the keypad differ from the same arrow elsewhere, and a dropped modifier would make an
 * unrelated press match.
 */
#include "shortcuts/key_press.h"
#include "tests/common/key_names.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyPress, KeepsTheKeyAndEveryHeldModifierAndDropsTheKeypadFlag)
{
    struct Case {
        // A plain int, as QKeyEvent::key() returns it, so the failure message has to convert it to
        // Qt::Key.
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QKeyCombination expected;
    };
    const Case cases[] = {
        {Qt::Key_F, Qt::ControlModifier, Qt::ControlModifier | Qt::Key_F},
        {Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier,
         Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_D},
        {Qt::Key_F1, Qt::NoModifier, Qt::Key_F1},
        {Qt::Key_Left, Qt::AltModifier, Qt::AltModifier | Qt::Key_Left},
        {Qt::Key_Space, Qt::NoModifier, Qt::Key_Space},
        {Qt::Key_Eacute, Qt::NoModifier, Qt::Key_Eacute},
        // The keypad flag says where the key is, it is no held modifier.
        {Qt::Key_Right, Qt::KeypadModifier | Qt::ControlModifier | Qt::ShiftModifier,
         Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Right},
        {Qt::Key_Home, Qt::KeypadModifier, Qt::Key_Home},
        {Qt::Key_5, Qt::KeypadModifier, Qt::Key_5},
        // Meta/Super and AltGr stay, so that the set equals none a shortcut asks for.
        {Qt::Key_F, Qt::ControlModifier | Qt::MetaModifier,
         Qt::ControlModifier | Qt::MetaModifier | Qt::Key_F},
        {Qt::Key_E, Qt::GroupSwitchModifier, Qt::GroupSwitchModifier | Qt::Key_E},
        {Qt::Key_Right, Qt::KeypadModifier | Qt::GroupSwitchModifier,
         Qt::GroupSwitchModifier | Qt::Key_Right},
    };
    // The label is built from the raw input, keypad flag included, and so tells the keypad rows
    // from the others.
    for (const Case& c : cases)
        EXPECT_EQ(keyPress(c.qtKey, c.modifiers), c.expected)
            << keyName(QKeyCombination(c.modifiers, Qt::Key(c.qtKey)));
}

}  // namespace

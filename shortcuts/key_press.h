#pragma once
#include <QtCore/qnamespace.h>

// A key press as the shortcuts decide on it: Qt's key with every modifier held. Qt reports a letter
// by its upper-case key (Qt::Key_A .. Qt::Key_Z) whatever the case it types; Meta and AltGr
// (Qt::GroupSwitchModifier) stay in the set, so that a set holding them equals none of the sets a
// shortcut asks for. The keypad flag tells where the key sits, not a held modifier: it is dropped.
inline QKeyCombination keyPress(int qtKey, Qt::KeyboardModifiers modifiers)
{
    return QKeyCombination(modifiers & ~Qt::KeypadModifier, static_cast<Qt::Key>(qtKey));
}

#pragma once
#include <QMetaEnum>
#include <QtCore/qnamespace.h>

#include <ostream>
#include <string>

// A key press as a person writes it, "Ctrl+Shift+Right" or "Keypad+Home", from Qt's own names of
// its keys, for test names and failure messages.
inline std::string keyName(QKeyCombination press)
{
    std::string name;
    const Qt::KeyboardModifiers modifiers = press.keyboardModifiers();
    const std::pair<Qt::KeyboardModifier, const char*> spelt[] = {
        {Qt::ControlModifier, "Ctrl+"},      {Qt::AltModifier, "Alt+"},
        {Qt::ShiftModifier, "Shift+"},       {Qt::MetaModifier, "Meta+"},
        {Qt::GroupSwitchModifier, "AltGr+"}, {Qt::KeypadModifier, "Keypad+"}};
    for (const auto& [modifier, text] : spelt) {
        if (modifiers.testFlag(modifier))
            name += text;
    }
    const char* key = QMetaEnum::fromType<Qt::Key>().valueToKey(press.key());
    if (!key)
        return name + "key " + std::to_string(int(press.key()));
    const std::string qtName = key;
    return name + (qtName.starts_with("Key_") ? qtName.substr(4) : qtName);
}

inline void PrintTo(QKeyCombination press, std::ostream* os)
{
    *os << keyName(press);
}

// In Qt's own namespace, where the test framework looks for the printer of one of its keys.
namespace Qt {
inline void PrintTo(Key key, std::ostream* os)
{
    *os << keyName(key);
}
}  // namespace Qt

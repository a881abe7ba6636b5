#pragma once
#include <QtCore/qnamespace.h>

#include <cstdint>

// Windows-style virtual-key codes, the numbering the shortcut decisions are written in.
namespace vk {
inline constexpr std::uint16_t none = 0;
inline constexpr std::uint16_t escape = 0x1B;
inline constexpr std::uint16_t pageUp = 0x21;
inline constexpr std::uint16_t pageDown = 0x22;
inline constexpr std::uint16_t end = 0x23;
inline constexpr std::uint16_t home = 0x24;
inline constexpr std::uint16_t left = 0x25;
inline constexpr std::uint16_t up = 0x26;
inline constexpr std::uint16_t right = 0x27;
inline constexpr std::uint16_t down = 0x28;
inline constexpr std::uint16_t a = 0x41;
inline constexpr std::uint16_t d = 0x44;
inline constexpr std::uint16_t e = 0x45;
inline constexpr std::uint16_t f = 0x46;
inline constexpr std::uint16_t z = 0x5A;
inline constexpr std::uint16_t f1 = 0x70;
}  // namespace vk

// Members of the modifier set, one bit each; `other` stands for any further modifier (Meta,
// Super, AltGr) so that a set holding it equals none of the sets the shortcuts test for.
namespace mods {
inline constexpr std::uint8_t none = 0;
inline constexpr std::uint8_t shift = 1;
inline constexpr std::uint8_t alt = 2;
inline constexpr std::uint8_t ctrl = 4;
inline constexpr std::uint8_t other = 8;
}  // namespace mods

// One key press: the virtual-key code and the whole modifier set.
struct KeyPress {
    std::uint16_t key = vk::none;
    std::uint8_t shift = mods::none;

    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// Translates a Qt key and its modifiers: letters and digits by their key whatever the case, the
// function keys, arrows, Home, End, Page Up/Down and Escape; any other key gives vk::none. The
// keypad flag tells where the key sits, not a held modifier, so it is dropped.
KeyPress keyPressFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

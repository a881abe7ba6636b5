#pragma once
#include <cstdint>

// Colours as 32-bit values with red in the low byte, the form they are stored in.
using Colour = std::int32_t;
inline constexpr Colour clYellow = 0x0000FFFF;  // 65535: the amount being converted
inline constexpr Colour clLime = 0x0000FF00;    // 65280: its conversion

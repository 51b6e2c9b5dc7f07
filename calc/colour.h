#pragma once

#include <cstdint>

// A colour as 0x00BBGGRR: blue in the high byte.
using Colour = std::uint32_t;

namespace colours {
inline constexpr Colour green = 0x008000;
inline constexpr Colour red = 0x0000FF;
inline constexpr Colour blue = 0xFF0000;
inline constexpr Colour grey = 0x808080;
}

// The same colour as 0xRRGGBB, the order pictures and web colours use.
constexpr std::uint32_t rgbOf(Colour colour)
{
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

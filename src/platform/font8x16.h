// The built-in bitmap font that text is drawn with.
#pragma once

#include <cstdint>

namespace plat {

// Glyph for character code c (32..127) is Font8x16[c - 32]: 16 rows from the
// top, bit 7 (0x80) the leftmost of 8 pixels. Set bits are ink.
constexpr int FontFirst = 32;
constexpr int FontLast = 127;
constexpr int FontW = 8;
constexpr int FontH = 16;
extern const std::uint8_t Font8x16[96][16];

}  // namespace plat

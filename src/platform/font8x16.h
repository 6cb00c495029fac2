// The built-in bitmap font that text is drawn with: every character code
// from 32 to 127, and the few Latin-1 letters German needs.
#pragma once

#include <array>
#include <cstdint>

namespace plat {

// A glyph is 16 rows from the top, bit 7 (0x80) the leftmost of 8 pixels.
// Set bits are ink.
constexpr int FontW = 8;
constexpr int FontH = 16;
using GlyphRows = std::array<std::uint8_t, FontH>;

// Glyph for character code c (32..127) is Font8x16[c - 32].
constexpr int FontFirst = 32;
constexpr int FontLast = 127;
constexpr int FontAscii = FontLast - FontFirst + 1;
extern const std::uint8_t Font8x16[FontAscii][FontH];

// Ä Ö Ü ä ö ü ß: their code points, and their glyphs in the same order.
constexpr int FontExtras = 7;
extern const char32_t FontExtraCodes[FontExtras];
extern const std::uint8_t FontExtra8x16[FontExtras][FontH];

// Every glyph in one row: codes 32..127 first, then the extras.
constexpr int FontGlyphs = FontAscii + FontExtras;
const std::array<GlyphRows, FontGlyphs>& AllGlyphs();

// The glyph a code point is drawn with, or -1 when the font lacks it.
int GlyphOf(char32_t code);

}  // namespace plat

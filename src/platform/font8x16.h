// The built-in bitmap font that text is drawn with: every character code
// from 32 to 127, the accented letters of Latin-1 and Latin Extended-A that
// are an ASCII letter with one mark (acute, grave, circumflex, diaeresis,
// caron, ring, ogonek, cedilla, tilde, dot above), and a few more letters
// and signs drawn by hand: ß ł Ł œ Œ ¿ ¡ « ».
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

// The letters and signs drawn by hand beyond ASCII: their code points, and
// their glyphs in the same order. Ä Ö Ü ä ö ü ß come first, as they always
// have; then ł Ł œ Œ ¿ ¡ « ».
constexpr int FontExtras = 15;
extern const char32_t FontExtraCodes[FontExtras];
extern const std::uint8_t FontExtra8x16[FontExtras][FontH];

// The accented letters put together at start from a plain letter and a mark
// (the table in font8x16.cpp). ComposedAt(i) tells what the i-th of them is:
// its code point and the ASCII letter it is made from.
constexpr int FontComposed = 129;
struct ComposedLetter {
  char32_t code;
  char base;
};
ComposedLetter ComposedAt(int i);

// Code points drawn with the glyph of another: the no-break spaces (U+00A0,
// and the narrow one French writes before ! ? : ;) are spaces.
struct FontAlias {
  char32_t code;
  char32_t drawn_as;
};
constexpr int FontAliases = 2;
extern const FontAlias FontAliasTable[FontAliases];

// Every glyph in one row: codes 32..127 first, then the extras, then the
// composed letters.
constexpr int FontGlyphs = FontAscii + FontExtras + FontComposed;
const std::array<GlyphRows, FontGlyphs>& AllGlyphs();

// The glyph a code point is drawn with, or -1 when the font lacks it.
int GlyphOf(char32_t code);

}  // namespace plat

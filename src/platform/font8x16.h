// The built-in bitmap font that text is drawn with: every character code
// from 32 to 127; the accented letters of Latin-1 and Latin Extended-A, of
// Romanian (comma below) and of Greek, each a letter with one or two marks
// put together at start; the other letters of Latin-1 and Latin
// Extended-A, Cyrillic for Russian, Ukrainian, Bulgarian and Serbian, the
// Greek alphabet and a few signs (‘ ’ “ ” „ ‹ › – — … ·), drawn by hand.
// A Cyrillic or Greek letter shaped like a Latin one is drawn as that
// letter.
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

// A letter or sign drawn by hand beyond ASCII: its code point and its rows.
struct DrawnGlyph {
  char32_t code;
  std::uint8_t rows[FontH];
};

// Drawn by hand: the Latin letters and signs (Ä Ö Ü ä ö ü ß first, as they
// always have been; the signs last), the Cyrillic letters and the Greek
// letters (those two in code point order).
constexpr int FontLatinDrawn = 48;
constexpr int FontCyrillicDrawn = 57;
constexpr int FontGreekDrawn = 29;
extern const DrawnGlyph FontLatin[FontLatinDrawn];
extern const DrawnGlyph FontCyrillic[FontCyrillicDrawn];
extern const DrawnGlyph FontGreek[FontGreekDrawn];
constexpr int FontExtras = FontLatinDrawn + FontCyrillicDrawn + FontGreekDrawn;

// The accented letters put together at start from a letter and a mark (the
// table in font8x16.cpp). ComposedAt(i) tells what the i-th of them is:
// its code point and the letter it is made from, ASCII or drawn by hand.
constexpr int FontComposed = 179;
struct ComposedLetter {
  char32_t code;
  char32_t base;
};
ComposedLetter ComposedAt(int i);

// Code points drawn with the glyph of another: the no-break spaces (U+00A0,
// and the narrow one French writes before ! ? : ;) are spaces; a Cyrillic
// or Greek letter shaped like a Latin one (А, Ο, ...) is that letter.
struct FontAlias {
  char32_t code;
  char32_t drawn_as;
};
constexpr int FontAliases = 57;
extern const FontAlias FontAliasTable[FontAliases];

// Every glyph in one row: codes 32..127 first, then those drawn by hand in
// the order above, then the composed letters.
constexpr int FontGlyphs = FontAscii + FontExtras + FontComposed;
const std::array<GlyphRows, FontGlyphs>& AllGlyphs();

// The glyph a code point is drawn with, or -1 when the font lacks it.
int GlyphOf(char32_t code);

}  // namespace plat

// The built-in 8 x 16 font: its glyphs laid out as one RGBA atlas, and the
// placement of a line of text under rotation and scale.
#pragma once

#include <cmath>
#include <span>
#include <string_view>

#include "platform/decode.h"
#include "platform/font8x16.h"
#include "platform/utf8.h"

namespace plat {

constexpr int AtlasCols = 16;  // glyphs per row of the atlas

// White where a glyph bit is set, transparent elsewhere. Glyph g sits at
// column g % 16, row g / 16; bit 7 is a row's left pixel.
Pixels GlyphAtlas(std::span<const GlyphRows> glyphs);

// Where glyph g lies in the atlas.
inline int AtlasX(int g) {
  return (g % AtlasCols) * FontW;
}
inline int AtlasY(int g) {
  return (g / AtlasCols) * FontH;
}

// Calls f(glyph) for every code point of a UTF-8 text the font can draw,
// skipping the others.
template <class F>
void ForEachGlyph(std::string_view text, F&& f) {
  ForEachCodePoint(text, [&](int cp) {
    if (const int g = GlyphOf(static_cast<char32_t>(cp)); g >= 0) f(g);
  });
}

// Width in pixels of a line drawn unscaled.
inline int TextWidth(std::string_view text) {
  int n = 0;
  ForEachGlyph(text, [&](int) { ++n; });
  return n * FontW;
}

// Calls f(glyph, gx, gy) for every drawable character of a UTF-8 `text`:
// `glyph` indexes AllGlyphs() and (gx, gy) is the glyph's top-left corner.
// Each glyph advances 8 units along the x axis turned by `deg` (clockwise)
// and scaled by `sx`; characters the font lacks are skipped without
// advancing.
template <class F>
void LayOutText(std::string_view text, float x, float y, float deg, float sx,
                F&& f) {
  const double rad = deg * 3.14159265358979323846 / 180.0;
  const float ax = static_cast<float>(std::cos(rad)) * FontW * sx;
  const float ay = static_cast<float>(std::sin(rad)) * FontW * sx;
  int n = 0;
  ForEachGlyph(text, [&](int g) {
    f(g, x + ax * static_cast<float>(n), y + ay * static_cast<float>(n));
    ++n;
  });
}

}  // namespace plat

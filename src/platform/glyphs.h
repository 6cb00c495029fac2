// The built-in 8 x 16 font: its glyphs laid out as one RGBA atlas, and the
// placement of a line of text under rotation and scale.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/decode.h"

namespace plat {

constexpr int GlyphW = 8, GlyphH = 16;
constexpr int AtlasCols = 16;  // 16 x 6 glyphs in a 128 x 96 atlas

// White where a glyph bit is set, transparent elsewhere. Glyph c - 32 sits
// at column (c - 32) % 16, row (c - 32) / 16; bit 7 is a row's left pixel.
Pixels GlyphAtlas(const std::uint8_t (&font)[96][GlyphH]);

// Calls f(index, gx, gy) for every drawable character of `text`: `index` is
// its glyph (code - 32) and (gx, gy) the glyph's top-left corner. Each glyph
// advances 8 units along the x axis turned by `deg` (clockwise) and scaled
// by `sx`; codes outside 32..127 are skipped without advancing.
template <class F>
void LayOutText(std::string_view text, float x, float y, float deg, float sx,
                F&& f) {
  const double rad = deg * 3.14159265358979323846 / 180.0;
  const float ax = static_cast<float>(std::cos(rad)) * GlyphW * sx;
  const float ay = static_cast<float>(std::sin(rad)) * GlyphW * sx;
  int n = 0;
  for (const char ch : text) {
    const int c = static_cast<unsigned char>(ch);
    if (c < 32 || c > 127) continue;
    f(c - 32, x + ax * static_cast<float>(n), y + ay * static_cast<float>(n));
    ++n;
  }
}

}  // namespace plat

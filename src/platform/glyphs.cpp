/*
 * Unpacks one-bit glyph rows into an RGBA picture, placing each glyph by the same AtlasX and
 * AtlasY that locate it when drawing.
 */
#include "platform/glyphs.h"

namespace plat {

Pixels GlyphAtlas(std::span<const GlyphRows> glyphs) {
  const int count = static_cast<int>(glyphs.size());
  Pixels px;
  px.w = AtlasCols * FontW;
  // Rounds up to whole rows: 17 glyphs need 2 rows, 32 pixels high.
  px.h = (count + AtlasCols - 1) / AtlasCols * FontH;
  px.rgba.assign(std::size_t(px.w) * std::size_t(px.h) * 4, 0);
  for (int g = 0; g < count; ++g) {
    const int ox = AtlasX(g), oy = AtlasY(g);
    for (int row = 0; row < FontH; ++row) {
      for (int bit = 0; bit < FontW; ++bit) {
        if (!(glyphs[std::size_t(g)][std::size_t(row)] & (0x80 >> bit)))
          continue;
        std::uint8_t* p =
            px.rgba.data() + (std::size_t(oy + row) * std::size_t(px.w) +
                              std::size_t(ox + bit)) *
                                 4;
        p[0] = p[1] = p[2] = p[3] = 255;
      }
    }
  }
  return px;
}

}  // namespace plat

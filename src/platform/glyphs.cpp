#include "platform/glyphs.h"

namespace plat {

Pixels GlyphAtlas(const std::uint8_t (&font)[96][GlyphH]) {
  Pixels px;
  px.w = AtlasCols * GlyphW;
  px.h = (96 / AtlasCols) * GlyphH;
  px.rgba.assign(std::size_t(px.w) * px.h * 4, 0);
  for (int g = 0; g < 96; ++g) {
    const int ox = (g % AtlasCols) * GlyphW, oy = (g / AtlasCols) * GlyphH;
    for (int row = 0; row < GlyphH; ++row) {
      for (int bit = 0; bit < GlyphW; ++bit) {
        if (!(font[g][row] & (0x80 >> bit))) continue;
        std::uint8_t* p =
            px.rgba.data() + (std::size_t(oy + row) * px.w + ox + bit) * 4;
        p[0] = p[1] = p[2] = p[3] = 255;
      }
    }
  }
  return px;
}

}  // namespace plat

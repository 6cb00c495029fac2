// The in-window message box painted into plain RGB memory, as the tests'
// reference for what a window must show.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/glyphs.h"
#include "platform/msgbox.h"

struct RgbImage {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, no padding
  // No bounds check, so callers keep x below w and y below h. With w = 10, At(2, 1) is byte (10 +
  // 2) * 3 = 36.
  std::uint8_t* At(int x, int y) {
    return rgb.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
  }
};

class PixelPainter final : public plat::Painter {
 public:
  explicit PixelPainter(RgbImage& img) : img_(img) {}

  void FillRect(const plat::Rect& r, plat::Rgba c) override {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) Blend(x, y, c);
  }

  void DrawText(std::string_view text, int x, int y, plat::Rgba c) override {
    // The lambda holds x by reference and moves this call's own copy on one cell per glyph. In
    // each row the top bit is the leftmost pixel.
    plat::ForEachGlyph(text, [&](int g) {
      const plat::GlyphRows& rows = plat::AllGlyphs()[std::size_t(g)];
      for (int row = 0; row < plat::FontH; ++row)
        for (int bit = 0; bit < plat::FontW; ++bit)
          if (rows[std::size_t(row)] & (0x80 >> bit))
            Blend(x + bit, y + row, c);
      x += plat::FontW;
    });
  }

 private:
  void Blend(int x, int y, plat::Rgba c) {
    // Clipping happens per pixel here, so rectangles and text may hang over the image's edges.
    if (x < 0 || y < 0 || x >= img_.w || y >= img_.h) return;
    std::uint8_t* p = img_.At(x, y);
    const std::uint8_t src[3] = {c.r, c.g, c.b};
    // Integer mix that rounds down: alpha 255 replaces, 0 leaves the pixel, and 200 over 100 at
    // alpha 51 gives (10200 + 20400) / 255 = 120.
    for (int i = 0; i < 3; ++i)
      p[i] =
          static_cast<std::uint8_t>((src[i] * c.a + p[i] * (255 - c.a)) / 255);
  }

  RgbImage& img_;
};

// The box's frame as it must appear, whatever lies under its shadow.
inline RgbImage RenderBoxFrame(const plat::MessageBox& box) {
  RgbImage canvas{plat::CanvasW, plat::CanvasH,
                  std::vector<std::uint8_t>(
                      std::size_t(plat::CanvasW) * plat::CanvasH * 3, 0)};
  PixelPainter painter(canvas);
  // Drawn on black, in canvas coordinates. The copy below shifts by f.x and f.y and needs the
  // frame to lie wholly inside the canvas.
  box.Draw(painter);
  const plat::Rect f = box.Layout().frame;
  RgbImage out{f.w, f.h, std::vector<std::uint8_t>(std::size_t(f.w) * f.h * 3)};
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      for (int i = 0; i < 3; ++i)
        out.At(x, y)[i] = canvas.At(f.x + x, f.y + y)[i];
  return out;
}

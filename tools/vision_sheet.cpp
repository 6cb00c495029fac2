/*
 * Paints a contact sheet with one row per species and one column per kind of colour vision.
 * PaintVisionSheet first lays down an opaque background, then for each column draws the pictures
 * in their true colours, has SeeAs recolour that band of pixels in place, and lets Label write the
 * heading. Text goes on after the recolouring, so it keeps one ink colour across the sheet.
 */
#include "vision_sheet.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "butterflies.h"
#include "platform/font8x16.h"
#include "vision.h"

namespace gen {
namespace {

constexpr int kPad = 12;
constexpr int kGap = 6;  // between a cell and its badge
constexpr int kColumn = kCellW + kGap + kIconW;
constexpr int kLabelH = plat::FontH + 6;
constexpr int kRow = kCellH + 4;
constexpr int kNumberW = 3 * plat::FontW;  // the species' number, left

// Writes text in the game's own bitmap font, so the sheet is the same on
// every machine whatever fonts it has.
void Label(cairo_t* cr, const std::string& text, int x, int y) {
  const auto& glyphs = plat::AllGlyphs();
  cairo_new_path(cr);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int g = plat::GlyphOf(static_cast<unsigned char>(text[i]));
    // A character without a glyph is skipped but still takes up its column, since x comes from the
    // index i.
    if (g < 0) continue;
    for (int row = 0; row < plat::FontH; ++row)
      for (int bit = 0; bit < plat::FontW; ++bit)
        if (glyphs[static_cast<std::size_t>(g)][row] & (0x80 >> bit))
          cairo_rectangle(cr, x + static_cast<int>(i) * plat::FontW + bit,
                          y + row, 1, 1);
  }
  cairo_set_source_rgb(cr, 0.12, 0.1, 0.08);
  cairo_fill(cr);
}

// Turns the opaque pixels of one rectangle into what `kind` sees.
void SeeAs(const Surface& s, vision::Kind kind, int x0, int y0, int w, int h) {
  // A channel has only 256 values, so the costly power function runs once per value here, not
  // three times per pixel.
  std::array<double, 256> lin{};
  for (int v = 0; v < 256; ++v)
    lin[static_cast<std::size_t>(v)] =
        vision::ToLinear(static_cast<std::uint8_t>(v));
  // Cairo must finish pending drawing before the pixels are touched directly, and be told
  // afterwards that they changed.
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      unsigned char* p = data + y * stride + x * 4;
      std::uint32_t px;
      std::memcpy(&px, p, 4);
      const vision::Rgb c = vision::Simulate(
          kind,
          {lin[(px >> 16) & 0xff], lin[(px >> 8) & 0xff], lin[px & 0xff]});
      // Alpha is kept and the colours are used as stored, which is right only for opaque pixels
      // because cairo premultiplies.
      px = (px & 0xff000000u) | (std::uint32_t{vision::ToSrgb(c.r)} << 16) |
           (std::uint32_t{vision::ToSrgb(c.g)} << 8) | vision::ToSrgb(c.b);
      std::memcpy(p, &px, 4);
    }
  cairo_surface_mark_dirty(s.get());
}

}  // namespace

// Both vectors are indexed unchecked, so each needs at least kSpecies entries.
Surface PaintVisionSheet(const std::vector<Surface>& strips,
                         const std::vector<Surface>& icons) {
  const int kinds = static_cast<int>(vision::kKinds.size());
  const int w = kNumberW + kPad + kinds * (kColumn + kPad);
  const int h = kPad + kLabelH + kSpecies * kRow + kPad;
  Surface s = NewSurface(w, h);
  Context c = NewContext(s);
  cairo_t* cr = c.get();
  // Opaque everywhere, so the colours need no unpremultiplying.
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source_rgb(cr, 0.8, 0.84, 0.72);
  cairo_fill(cr);
  auto left = [&](int k) { return kNumberW + kPad + k * (kColumn + kPad); };
  for (int k = 0; k < kinds; ++k) {
    const int x = left(k);
    for (int n = 0; n < kSpecies; ++n) {
      const int y = kPad + kLabelH + n * kRow;
      cairo_save(cr);
      // The clip keeps just the strip's first cell; the rest would run over the badge and later
      // columns.
      cairo_rectangle(cr, x, y, kCellW, kCellH);
      cairo_clip(cr);
      cairo_set_source_surface(cr, strips[n].get(), x, y);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_set_source_surface(cr, icons[n].get(), x + kCellW + kGap,
                               y + (kCellH - kIconH) / 2);
      cairo_paint(cr);
    }
    // Bands meet halfway through the padding, 6 pixels left of the next column, so no pixel is
    // converted twice.
    const int x0 = k == 0 ? 0 : x - kPad / 2;
    const int x1 = k == kinds - 1 ? w : left(k + 1) - kPad / 2;
    SeeAs(s, vision::kKinds[k], x0, 0, x1 - x0, h);
    Label(cr, vision::Name(vision::kKinds[k]), x, kPad);
  }
  for (int n = 0; n < kSpecies; ++n)
    Label(cr, std::to_string(n), kPad / 2,
          kPad + kLabelH + n * kRow + (kCellH - plat::FontH) / 2);
  return s;
}

}  // namespace gen

/*
 * Creates owned cairo surfaces and contexts, encodes a surface as PNG bytes in memory, and gives
 * painters gradient fills and an ellipse path; failed creation or encoding throws
 * std::runtime_error.
 */
#include "canvas.h"

#include <stdexcept>

namespace gen {

Surface NewSurface(int w, int h) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  // Cairo reports failure through an error object, not null, so the status must be asked for.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo: cannot create a surface");
  return s;
}

Context NewContext(const Surface& s) {
  Context c(cairo_create(s.get()));
  if (cairo_status(c.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo: cannot create a context");
  return c;
}

namespace {
// Cairo may deliver the PNG in several chunks; `closure` is the vector PngBytes passes, and each
// chunk goes on its end.
cairo_status_t AppendBytes(void* closure, const unsigned char* data,
                           unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::vector<std::uint8_t> PngBytes(const Surface& s) {
  cairo_surface_flush(s.get());
  std::vector<std::uint8_t> out;
  if (cairo_surface_write_to_png_stream(s.get(), AppendBytes, &out) !=
      CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo: cannot write a PNG");
  return out;
}

void FillRadial(cairo_t* cr, double x, double y, double r, Rgb inner, Rgb outer,
                double a_in, double a_out) {
  Pattern p(cairo_pattern_create_radial(x, y, 0, x, y, r));
  cairo_pattern_add_color_stop_rgba(p.get(), 0, inner.r, inner.g, inner.b,
                                    a_in);
  cairo_pattern_add_color_stop_rgba(p.get(), 1, outer.r, outer.g, outer.b,
                                    a_out);
  // The context takes its own reference, so `p` may be released on return.
  cairo_set_source(cr, p.get());
  cairo_fill_preserve(cr);
}

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c0,
                Rgb c1, double a0, double a1) {
  Pattern p(cairo_pattern_create_linear(x0, y0, x1, y1));
  cairo_pattern_add_color_stop_rgba(p.get(), 0, c0.r, c0.g, c0.b, a0);
  cairo_pattern_add_color_stop_rgba(p.get(), 1, c1.r, c1.g, c1.b, a1);
  cairo_set_source(cr, p.get());
  cairo_fill_preserve(cr);
}

// Only adds the outline to the current path; the caller paints it. Zero radii would put the
// context into an error state.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  // Without this, a line would join the previous point to the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
  // The path survives the restore, so a later stroke keeps an even width.
  cairo_restore(cr);
}

}  // namespace gen

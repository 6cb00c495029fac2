// Small RAII owners over cairo, and the helpers every painter shares.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gen {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// Every picture is ARGB so that its PNG carries an alpha channel.
Surface NewSurface(int w, int h);
Context NewContext(const Surface& s);

// PNG bytes of a surface; cairo writes no time stamp, so equal pixels give
// equal bytes.
std::vector<std::uint8_t> PngBytes(const Surface& s);

struct Rgb {
  double r, g, b;
};
inline void SetRgb(cairo_t* cr, Rgb c, double a = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}
inline Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Fills the current path with a radial gradient from `inner` at (x, y) to
// `outer` at radius r, keeping the path.
void FillRadial(cairo_t* cr, double x, double y, double r, Rgb inner, Rgb outer,
                double a_in = 1.0, double a_out = 1.0);
// Same with a linear gradient from (x0, y0) to (x1, y1).
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c0,
                Rgb c1, double a0 = 1.0, double a1 = 1.0);

// A filled ellipse centred at (x, y).
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry);

}  // namespace gen

#include "app_icon.h"

#include <cairo-svg.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "butterflies.h"

namespace gen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The species on the icon: the peacock's red wings and eye spots stand out
// against the sky even at the smallest size.
constexpr int kIconSpecies = 0;
// The spread wings span about this much of a 60-pixel cell.
constexpr double kWingSpan = 54.0;
// The patch of sky behind it, top to bottom.
constexpr Rgb kSkyTop{0.55, 0.78, 0.95}, kSkyBottom{0.78, 0.92, 0.70};

// Paints the icon into a square of side `size` at the origin.
void PaintInto(cairo_t* cr, double size) {
  const double c = size / 2;
  // A thin dark rim keeps the patch apart from light and dark panels alike.
  const double rim = std::max(1.0, size / 32);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, c - rim / 2, 0, 2 * kPi);
  FillLinear(cr, 0, 0, 0, size, kSkyTop, kSkyBottom);
  cairo_set_line_width(cr, rim);
  cairo_set_source_rgb(cr, 0.10, 0.20, 0.12);
  cairo_stroke(cr);

  cairo_save(cr);
  cairo_translate(cr, c, c * 1.04);
  const double k = size * 0.9 / kWingSpan;
  cairo_scale(cr, k, k);
  PaintButterfly(cr, kIconSpecies, 0);
  cairo_restore(cr);
}

cairo_status_t WriteToStream(void* closure, const unsigned char* data,
                             unsigned int length) {
  auto* f = static_cast<std::ofstream*>(closure);
  f->write(reinterpret_cast<const char*>(data), length);
  return *f ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

Surface PaintAppIcon(int size) {
  Surface s = NewSurface(size, size);
  Context c = NewContext(s);
  PaintInto(c.get(), size);
  return s;
}

Surface PaintMaskableIcon(int size, double safe) {
  Surface s = NewSurface(size, size);
  Context c = NewContext(s);
  cairo_t* cr = c.get();
  // The sky to every edge, whatever shape a launcher cuts; the icon within
  // the part every shape keeps.
  cairo_rectangle(cr, 0, 0, size, size);
  FillLinear(cr, 0, 0, 0, size, kSkyTop, kSkyBottom);
  cairo_new_path(cr);
  cairo_translate(cr, size * (1 - safe) / 2, size * (1 - safe) / 2);
  PaintInto(cr, size * safe);
  return s;
}

void WriteAppIcons(const std::filesystem::path& out_dir) {
  const auto dir = out_dir / "icons";
  std::filesystem::create_directories(dir);
  for (int size : kAppIconSizes) {
    const auto bytes = PngBytes(PaintAppIcon(size));
    std::ofstream f(dir / (std::to_string(size) + ".png"),
                    std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write the icons");
  }
  // The scalable icon: the same drawing through cairo's SVG surface.
  const double svg_size = 256;
  std::ofstream f(dir / "icon.svg", std::ios::binary | std::ios::trunc);
  {
    Surface svg(cairo_svg_surface_create_for_stream(WriteToStream, &f, svg_size,
                                                    svg_size));
    Context c = NewContext(svg);
    PaintInto(c.get(), svg_size);
    cairo_surface_finish(svg.get());
  }
  if (!f) throw std::runtime_error("cannot write the scalable icon");
}

}  // namespace gen

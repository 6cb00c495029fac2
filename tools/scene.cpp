/*
 * Draws the game's still pictures with cairo: the garden background, the net, the collection panel
 * and a sheet for looking over the art. Each public function makes a surface, paints it from back
 * to front and returns it, so the order of the calls decides what covers what. The background's
 * helpers share one cairo context and one random generator: an added or removed random draw in one
 * helper changes everything random that is painted after it. Clips and transforms are set between
 * cairo_save and cairo_restore, so they do not leak into the next shape.
 */
#include "scene.h"

#include <cmath>
#include <tuple>

#include "butterflies.h"
#include "rng.h"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Starts a new path first, so that an outline left over from an earlier shape is not filled or
// stroked along with the rectangle.
void Rect(cairo_t* cr, double x, double y, double w, double h) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
}

void PaintSky(cairo_t* cr, Rng& rng) {
  Rect(cr, 0, 0, kBckgW, 300);
  FillLinear(cr, 0, 0, 0, 260, {0.5, 0.68, 0.88}, {0.84, 0.9, 0.93});
  // Soft clouds: clusters of fading white puffs.
  for (int c = 0; c < 6; ++c) {
    // Clouds sit 140 apart with a jitter of 30 either way: the first is centred between x = 10 and
    // 70, the last between 710 and 770.
    double cx = 40 + c * 140 + rng.Range(-30, 30), cy = rng.Range(30, 110);
    for (int i = 0; i < 9; ++i) {
      double x = cx + rng.Range(-45, 45), y = cy + rng.Range(-10, 10);
      double r = rng.Range(14, 30);
      cairo_new_path(cr);
      Ellipse(cr, x, y, r * 1.6, r);
      FillRadial(cr, x, y - r * 0.3, r * 1.6, {1, 1, 1}, {0.95, 0.97, 1}, 0.55,
                 0);
    }
  }
}

// Two ridges, the far one first. Both ridge lines stay above y = 270, where PaintMeadow starts, so
// the meadow painted next hides their flat bottoms.
void PaintHills(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 235);
  cairo_curve_to(cr, 160, 195, 300, 215, 420, 228);
  cairo_curve_to(cr, 560, 240, 690, 200, kBckgW, 222);
  cairo_line_to(cr, kBckgW, 300);
  cairo_line_to(cr, 0, 300);
  cairo_close_path(cr);
  FillLinear(cr, 0, 200, 0, 280, {0.52, 0.64, 0.62}, {0.5, 0.62, 0.5});
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 262);
  cairo_curve_to(cr, 200, 240, 330, 258, 480, 255);
  cairo_curve_to(cr, 620, 252, 720, 240, kBckgW, 250);
  cairo_line_to(cr, kBckgW, 320);
  cairo_line_to(cr, 0, 320);
  cairo_close_path(cr);
  FillLinear(cr, 0, 240, 0, 300, {0.5, 0.63, 0.4}, {0.46, 0.6, 0.34});
}

void PaintMeadow(cairo_t* cr) {
  Rect(cr, 0, 270, kBckgW, kBckgH - 270);
  FillLinear(cr, 0, 270, 0, kBckgH, {0.5, 0.65, 0.34}, {0.36, 0.53, 0.25});
}

// A rounded tree: a trunk and a crown of overlapping leafy puffs.
void PaintTree(cairo_t* cr, Rng& rng, double x, double y, double size) {
  // The trunk goes first so that the crown covers its top.
  Rect(cr, x - size * 0.08, y, size * 0.16, size * 0.9);
  FillLinear(cr, x - size * 0.08, 0, x + size * 0.08, 0, {0.42, 0.32, 0.24},
             {0.3, 0.22, 0.16});
  for (int i = 0; i < 22; ++i) {
    // The distance is drawn evenly, not by area, which crowds the puffs towards the middle: about
    // half of them fall within half the radius, a quarter of the area. The factor 0.8 below
    // flattens the crown.
    double a = rng.Range(0, 2 * kPi), d = rng.Range(0, size * 0.5);
    double px = x + std::cos(a) * d,
           py = y - size * 0.1 + std::sin(a) * d * 0.8;
    double r = rng.Range(size * 0.18, size * 0.3);
    cairo_new_path(cr);
    Ellipse(cr, px, py, r, r);
    double shade = rng.Range(0, 1);
    FillRadial(cr, px - r * 0.3, py - r * 0.4, r * 1.2,
               Mix({0.45, 0.6, 0.3}, {0.55, 0.68, 0.36}, shade),
               {0.24, 0.4, 0.2});
  }
}

void PaintShed(cairo_t* cr, Rng& rng) {
  // Wall of vertical weathered planks.
  const double x0 = 196, x1 = 612, y0 = 96, y1 = 530;
  // The wall is 416 wide, which gives exactly 16 planks of 26. If the edges change, fmin narrows
  // the last plank so it ends at x1; it must stay wider than 10 for the grain's range below to
  // hold.
  for (double x = x0; x < x1; x += 26) {
    double w = std::fmin(26, x1 - x);
    // One offset for all channels at both ends of the gradient makes a plank lighter or darker as
    // a whole without changing its hue much.
    double tone = rng.Range(-0.03, 0.03);
    Rect(cr, x, y0, w, y1 - y0);
    FillLinear(cr, x, 0, x + w, 0, {0.7 + tone, 0.71 + tone, 0.66 + tone},
               {0.62 + tone, 0.64 + tone, 0.59 + tone});
    Rect(cr, x, y0, 1.5, y1 - y0);
    cairo_set_source_rgba(cr, 0.3, 0.3, 0.28, 0.5);
    cairo_fill(cr);
    // A few knots and grain lines.
    for (int k = 0; k < 3; ++k) {
      double gx = x + rng.Range(5, w - 5), gy = rng.Range(y0 + 10, y1 - 40);
      cairo_new_path(cr);
      cairo_move_to(cr, gx, gy);
      cairo_curve_to(cr, gx + rng.Range(-2, 2), gy + 20, gx + rng.Range(-2, 2),
                     gy + 40, gx + rng.Range(-3, 3), gy + 60);
      cairo_set_line_width(cr, 0.8);
      cairo_set_source_rgba(cr, 0.45, 0.45, 0.4, 0.35);
      cairo_stroke(cr);
    }
  }
  // Gable roof of terracotta tiles with a shadowed eave.
  cairo_new_path(cr);
  // The eaves reach 24 beyond the wall on each side, and the roof hides the planks' tops, which
  // start at y = 96.
  cairo_move_to(cr, 172, 108);
  cairo_line_to(cr, 404, 20);
  cairo_line_to(cr, 636, 108);
  cairo_line_to(cr, 636, 118);
  cairo_line_to(cr, 172, 118);
  cairo_close_path(cr);
  FillLinear(cr, 0, 20, 0, 118, {0.7, 0.38, 0.28}, {0.56, 0.28, 0.2});
  cairo_save(cr);
  // The clip takes the roof outline that was just filled, so it relies on FillLinear leaving the
  // path in place; with an empty path no tile line would show. The lines run from 150 to 660, past
  // the roof, and are cut to its slopes here.
  cairo_clip(cr);
  for (double y = 30; y < 118; y += 9) {
    cairo_new_path(cr);
    cairo_move_to(cr, 150, y);
    cairo_line_to(cr, 660, y);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.35, 0.16, 0.12, 0.45);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Lies just below the roof, so it has to come after the restore has lifted the clip.
  Rect(cr, x0, 118, x1 - x0, 8);
  cairo_set_source_rgba(cr, 0.2, 0.18, 0.15, 0.35);
  cairo_fill(cr);
}

// Here (x, y) is the flower's head and s its scale; the stem hangs down from it by three times s,
// and the petals then cover the stem's top.
void PaintFlower(cairo_t* cr, Rng& rng, double x, double y, double s) {
  int kind = rng.Below(4);
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + rng.Range(-2, 2), y + s * 3);
  // The lower limit takes effect below s = 3.2 and keeps the stems of distant flowers visible.
  cairo_set_line_width(cr, std::fmax(0.8, s * 0.25));
  cairo_set_source_rgba(cr, 0.25, 0.42, 0.18, 0.9);
  cairo_stroke(cr);
  Rgb petal, centre;
  int petals;
  switch (kind) {
    case 0:  // daisy
      petal = {0.96, 0.95, 0.9}, centre = {0.95, 0.78, 0.2}, petals = 9;
      break;
    case 1:  // poppy
      petal = {0.85, 0.25, 0.2}, centre = {0.2, 0.15, 0.12}, petals = 4;
      break;
    case 2:  // cornflower
      petal = {0.38, 0.5, 0.85}, centre = {0.3, 0.3, 0.6}, petals = 7;
      break;
    default:  // buttercup
      petal = {0.96, 0.85, 0.3}, centre = {0.85, 0.65, 0.15}, petals = 5;
      break;
  }
  double turn = rng.Range(0, kPi);
  for (int i = 0; i < petals; ++i) {
    // Petals are spread evenly round the turn: nine of them stand 40 degrees apart.
    double a = turn + 2 * kPi * i / petals;
    cairo_new_path(cr);
    cairo_save(cr);
    // The centres lie on an ellipse wider than it is high, so the flower looks seen at a slant.
    cairo_translate(cr, x + std::cos(a) * s * 0.55, y + std::sin(a) * s * 0.35);
    cairo_rotate(cr, a);
    Ellipse(cr, 0, 0, s * 0.55, s * (kind == 1 ? 0.5 : 0.22));
    // Restoring brings back the matrix but not the path, whose points were transformed when they
    // were added, so the fill below still draws the turned petal.
    cairo_restore(cr);
    SetRgb(cr, petal, 0.92);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  Ellipse(cr, x, y, s * 0.25, s * 0.2);
  SetRgb(cr, centre);
  cairo_fill(cr);
}

// The count is the number of tries, not of blades: those that would root on the shed are dropped.
// Roots are spread evenly between y0 and y1.
void PaintGrass(cairo_t* cr, Rng& rng, double y0, double y1, int count) {
  for (int i = 0; i < count; ++i) {
    double x = rng.Range(-5, kBckgW + 5), y = rng.Range(y0, y1);
    // Blades grow taller towards the viewer: 7.2 to 15.2 high at y = 280, but 10.2 to 18.2 at y =
    // 330.
    double h = 6 + (y - 260) * 0.06 + rng.Range(0, 8);
    // The band is 10 wider than the wall on each side, more than the 6 a tip can lean, so blades
    // rooted beside the shed do not bend over it.
    if (x > 186 && x < 622 && y < 532) continue;  // keep off the shed
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y - h * 0.5, x + rng.Range(-4, 4), y - h * 0.8,
                   x + rng.Range(-6, 6), y - h);
    cairo_set_line_width(cr, 1.0);
    double t = rng.Unit();
    SetRgb(cr, Mix({0.3, 0.48, 0.2}, {0.55, 0.7, 0.35}, t), 0.7);
    cairo_stroke(cr);
  }
}

// What one sees through the glass: the dim inside of the shed, tinted
// blue-green, with the sky reflected across it.
void PaintGlass(cairo_t* cr, Rng& rng) {
  // The edges themselves are not glass, so the pane starts one pixel after them: edges at 10 and
  // 20 would give x0 = 11 and w = 9, the pixels 11 to 19.
  const double x0 = kGlassX0 + 1, y0 = kGlassY0 + 1;
  const double w = kGlassX1 - x0, h = kGlassY1 - y0;
  cairo_save(cr);
  Rect(cr, x0, y0, w, h);
  // Keeps the pots, glints and edge lines inside the pane. Clipping also consumes the path, so the
  // rectangle is built again for the fill.
  cairo_clip(cr);
  Rect(cr, x0, y0, w, h);
  FillLinear(cr, 0, y0, 0, y0 + h, {0.34, 0.45, 0.52}, {0.26, 0.36, 0.42});
  // A shelf with pots and a watering can in the gloom.
  Rect(cr, x0, 330, w, 6);
  cairo_set_source_rgba(cr, 0.18, 0.24, 0.28, 0.8);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    // Pots cannot overlap: neighbouring left edges are at least 55 - 16 = 39 apart and a pot is at
    // most 26 wide. Its height equals its width.
    double px = x0 + 30 + i * 55 + rng.Range(-8, 8), pw = rng.Range(18, 26);
    cairo_new_path(cr);
    cairo_move_to(cr, px, 330);
    cairo_line_to(cr, px + 3, 330 - pw);
    cairo_line_to(cr, px + pw - 3, 330 - pw);
    cairo_line_to(cr, px + pw, 330);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.24, 0.28, 0.32, 0.85);
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, px + pw / 2, 330 - pw - 8, pw * 0.6, 10);
    cairo_set_source_rgba(cr, 0.2, 0.32, 0.3, 0.8);
    cairo_fill(cr);
  }
  // Sky reflected from the upper left.
  Rect(cr, x0, y0, w, h);
  FillLinear(cr, x0, y0, x0 + w * 0.7, y0 + h, {0.8, 0.9, 1.0},
             {0.7, 0.82, 0.95}, 0.55, 0.05);
  // Diagonal glints.
  for (auto [off, width, alpha] :
       {std::tuple{40.0, 34.0, 0.22}, std::tuple{92.0, 10.0, 0.3},
        std::tuple{230.0, 22.0, 0.16}}) {
    cairo_new_path(cr);
    // The band leans to the right by 0.8 of the pane's height on its way up; whatever passes the
    // right edge is clipped.
    cairo_move_to(cr, x0 + off, y0 + h);
    cairo_line_to(cr, x0 + off + width, y0 + h);
    cairo_line_to(cr, x0 + off + width + h * 0.8, y0);
    cairo_line_to(cr, x0 + off + h * 0.8, y0);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.92, 0.97, 1.0, alpha);
    cairo_fill(cr);
  }
  // The pane's edges look greener, as thick glass does.
  for (int i = 0; i < 5; ++i) {
    // Each ring lies one pixel further in and is fainter, from 0.35 down to 0.11. The half-pixel
    // offset centres the 1-wide line on whole pixels, which keeps it sharp.
    Rect(cr, x0 + i + 0.5, y0 + i + 0.5, w - 2 * i - 1, h - 2 * i - 1);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.3, 0.55, 0.6, 0.35 - i * 0.06);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void PaintWindowFrame(cairo_t* cr) {
  const double gx0 = kGlassX0 + 1, gy0 = kGlassY0 + 1;
  const double gx1 = kGlassX1, gy1 = kGlassY1;
  const double f = 20;
  // Shadow the frame throws on the wall.
  Rect(cr, gx0 - f + 4, gy0 - f + 5, gx1 - gx0 + 2 * f, gy1 - gy0 + 2 * f + 10);
  cairo_set_source_rgba(cr, 0.15, 0.15, 0.12, 0.3);
  cairo_fill(cr);
  // The frame: four painted wooden bars, mitred, lit from the upper left.
  const Rgb paint{0.93, 0.89, 0.8}, lit{0.98, 0.96, 0.9}, dim{0.78, 0.72, 0.62};
  // The four corners in drawing order, then the bar's colour.
  struct Bar {
    double ax, ay, bx, by, cx, cy, dx, dy;
    Rgb c;
  };
  // The slanted end of each bar runs from an outer corner to the glass corner next to it, and its
  // neighbour uses the same two points. The top and left bars, for example, share the line from
  // (gx0 - f, gy0 - f) to (gx0, gy0), so no gap opens at the mitre.
  const Bar bars[] = {
      {gx0 - f, gy0 - f, gx1 + f, gy0 - f, gx1, gy0, gx0, gy0, lit},
      {gx0 - f, gy0 - f, gx0, gy0, gx0, gy1, gx0 - f, gy1 + f, paint},
      {gx1 + f, gy0 - f, gx1 + f, gy1 + f, gx1, gy1, gx1, gy0, dim},
      {gx0 - f, gy1 + f, gx0, gy1, gx1, gy1, gx1 + f, gy1 + f, dim},
  };
  for (const Bar& b : bars) {
    cairo_new_path(cr);
    cairo_move_to(cr, b.ax, b.ay);
    cairo_line_to(cr, b.bx, b.by);
    cairo_line_to(cr, b.cx, b.cy);
    cairo_line_to(cr, b.dx, b.dy);
    cairo_close_path(cr);
    SetRgb(cr, b.c);
    // Keeps the path, since the stroke below outlines the same bar.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 0.55, 0.5, 0.42, 0.6);
    cairo_stroke(cr);
  }
  // Outer edge and a thin putty line along the glass.
  Rect(cr, gx0 - f + 0.5, gy0 - f + 0.5, gx1 - gx0 + 2 * f - 1,
       gy1 - gy0 + 2 * f - 1);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0.45, 0.4, 0.33, 0.8);
  cairo_stroke(cr);
  // The 3-wide line is centred 1.5 outside the glass, so it covers gx0 - 3 to gx0 and gx1 to gx1 +
  // 3 and hides none of the pane.
  Rect(cr, gx0 - 1.5, gy0 - 1.5, gx1 - gx0 + 3, gy1 - gy0 + 3);
  cairo_set_line_width(cr, 3);
  SetRgb(cr, {0.76, 0.7, 0.58});
  cairo_stroke(cr);
  // The sill sticks out below.
  Rect(cr, gx0 - f - 8, gy1 + f, gx1 - gx0 + 2 * f + 16, 9);
  FillLinear(cr, 0, gy1 + f, 0, gy1 + f + 9, lit, dim);
}

void PaintWindowBox(cairo_t* cr, Rng& rng) {
  // The 29 is the frame's width of 20 plus the sill's height of 9 in PaintWindowFrame; change them
  // together.
  const double y = kGlassY1 + 29;  // below the sill
  // Geraniums first, so the box hides their stems.
  for (int i = 0; i < 26; ++i) {
    double x = rng.Range(250, 556), ly = y + rng.Range(2, 14);
    cairo_new_path(cr);
    Ellipse(cr, x, ly, rng.Range(6, 10), rng.Range(4, 6));
    SetRgb(cr, Mix({0.28, 0.46, 0.22}, {0.38, 0.56, 0.28}, rng.Unit()));
    cairo_fill(cr);
  }
  for (int i = 0; i < 11; ++i) {
    double x = 262 + i * 27 + rng.Range(-5, 5), fy = y + rng.Range(3, 8);
    for (int k = 0; k < 6; ++k) {
      double a = rng.Range(0, 2 * kPi), d = rng.Range(0, 4);
      cairo_new_path(cr);
      Ellipse(cr, x + std::cos(a) * d, fy + std::sin(a) * d, 2.2, 2.2);
      SetRgb(cr, Mix({0.86, 0.2, 0.22}, {0.95, 0.4, 0.4}, rng.Unit()));
      cairo_fill(cr);
    }
  }
  // Painted last, from y + 12 down, so it cuts off the lower parts of the leaves, whose centres
  // reach y + 14.
  Rect(cr, 246, y + 12, 316, 30);
  FillLinear(cr, 0, y + 12, 0, y + 42, {0.55, 0.38, 0.26}, {0.42, 0.28, 0.18});
  Rect(cr, 246, y + 12, 316, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
  cairo_fill(cr);
}

}  // namespace

Surface PaintBackground() {
  Surface s = NewSurface(kBckgW, kBckgH);
  Context c = NewContext(s);
  cairo_t* cr = c.get();
  // A fixed seed, so that each run starts from the same sequence.
  Rng rng(20240601);
  PaintSky(cr, rng);
  PaintHills(cr);
  PaintMeadow(cr);
  PaintGrass(cr, rng, 280, 340, 260);
  // The trees come before the shed because their crowns reach behind it: puffs of the one at x =
  // 150 are centred as far right as 205, while the wall starts at 196.
  for (auto [x, y, sz] :
       {std::tuple{60.0, 200.0, 150.0}, std::tuple{150.0, 240.0, 110.0},
        std::tuple{700.0, 190.0, 160.0}, std::tuple{770.0, 250.0, 100.0}})
    PaintTree(cr, rng, x, y, sz);
  PaintShed(cr, rng);
  // The shed's foot stands in the grass.
  Rect(cr, 190, 505, 428, 30);
  // Fades from clear at 505 to half opaque at 535, which blurs the wall's lower edge at 530.
  FillLinear(cr, 0, 505, 0, 535, {0.2, 0.3, 0.15}, {0.2, 0.3, 0.15}, 0, 0.5);
  PaintGlass(cr, rng);
  PaintWindowFrame(cr);
  PaintWindowBox(cr, rng);
  // This grass comes after the shed so that blades rooted just in front of it overlap its foot:
  // one at y = 532 is 22 to 30 high and so ends above the wall's lower edge. Roots may lie 10
  // below the surface, which lets tips fill the bottom edge.
  PaintGrass(cr, rng, 330, kBckgH + 10, 1100);
  // Flowers: fewer and smaller towards the horizon.
  for (int i = 0; i < 160; ++i) {
    // A power below 1 moves flowers down, towards the viewer: a draw of 0.5 gives about 0.62 and
    // so y = 491, where an even spread would give 455.
    double y = 300 + std::pow(rng.Unit(), 0.7) * 310;
    double x = rng.Range(0, kBckgW);
    if (x > 190 && x < 618 && y < 535) continue;  // not on the shed's wall
    // The size runs from 2 at y = 300 to about 7.6 at y = 610.
    PaintFlower(cr, rng, x, y, 2 + (y - 300) * 0.018);
  }
  return s;
}

Surface PaintNet() {
  constexpr int kSize = 96;
  constexpr double kC = kSize / 2.0, kInner = 17;
  Surface s = NewSurface(kSize, kSize);
  Context c = NewContext(s);
  cairo_t* cr = c.get();
  // Handle: a wooden stick leaving the hoop down to the right.
  double a = kPi / 4, r0 = kInner + 2;
  double hx = kC + std::cos(a) * r0, hy = kC + std::sin(a) * r0;
  cairo_new_path(cr);
  cairo_move_to(cr, hx, hy);
  // Stopping 4 short of the corner leaves room for the round cap, which adds 2.5.
  cairo_line_to(cr, kSize - 4, kSize - 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 5);
  cairo_set_source_rgb(cr, 0.42, 0.27, 0.14);
  // The path is kept so that the narrower, lighter stroke runs along the same line as a highlight.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 0.8, 0.6, 0.38, 0.9);
  cairo_stroke(cr);
  // See-through mesh inside the hoop.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, kC, kC, kInner, 0, 2 * kPi);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_arc(cr, kC, kC, kInner, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_fill(cr);
  // Moves the origin to the hoop's centre, so the rotations below turn the mesh about it. The
  // inner save and restore stop the second angle from adding to the first.
  cairo_translate(cr, kC, kC);
  for (double ang : {kPi / 6, -kPi / 6}) {
    cairo_save(cr);
    cairo_rotate(cr, ang);
    // Ten parallel lines, from -17 to 15.4, each as long as the hoop's inner width; the clip trims
    // them to the circle. The two sets cross at 60 degrees and form diamonds.
    for (double d = -kInner; d <= kInner; d += 3.6) {
      cairo_new_path(cr);
      cairo_move_to(cr, d, -kInner);
      cairo_line_to(cr, d, kInner);
      cairo_set_line_width(cr, 0.7);
      cairo_set_source_rgba(cr, 0.96, 0.96, 0.92, 0.5);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // The hoop: a metal ring, darker underneath.
  cairo_new_path(cr);
  // A 3-wide ring at radius 18.5 covers 17 to 20, so it meets the mesh's edge exactly and lies
  // over the handle's start.
  cairo_arc(cr, kC, kC, kInner + 1.5, 0, 2 * kPi);
  cairo_set_line_width(cr, 3);
  Pattern p(cairo_pattern_create_linear(kC - 20, kC - 20, kC + 20, kC + 20));
  cairo_pattern_add_color_stop_rgb(p.get(), 0, 0.85, 0.86, 0.88);
  cairo_pattern_add_color_stop_rgb(p.get(), 1, 0.35, 0.36, 0.4);
  cairo_set_source(cr, p.get());
  cairo_stroke(cr);
  return s;
}

Surface PaintPanel() {
  constexpr int kW = layout::PanelW, kH = layout::CanvasH;
  Surface s = NewSurface(kW, kH);
  Context c = NewContext(s);
  cairo_t* cr = c.get();
  // The panel has its own generator, so changes to the background leave its linen specks alone.
  Rng rng(63600);
  // Wooden case.
  Rect(cr, 0, 0, kW, kH);
  FillLinear(cr, 0, 0, kW, 0, {0.5, 0.32, 0.18}, {0.38, 0.23, 0.12});
  // Light linen backing with a faint weave.
  const double bx = 4, bw = kW - 8;
  Rect(cr, bx, 4, bw, kH - 8);
  cairo_set_source_rgb(cr, 0.93, 0.9, 0.82);
  cairo_fill(cr);
  for (int i = 0; i < 700; ++i) {
    Rect(cr, bx + rng.Range(0, bw - 1), rng.Range(4, kH - 5), 1, 1);
    cairo_set_source_rgba(cr, 0.6, 0.55, 0.45, rng.Range(0.05, 0.15));
    cairo_fill(cr);
  }
  // One row a target, as tall as the game's row pitch, with a slat between
  // rows: the game puts row i's icon and caught butterfly inside it.
  constexpr int kRows = layout::TargetCnt;
  constexpr double kRowH = layout::PanelRowH;
  for (int i = 0; i < kRows; ++i) {
    // The first and last rows are fitted to the linen's edges at 4 and kH - 4. Were the pitch 60,
    // row 0 would span 4 to 63 and row 1 would span 63 to 123.
    double top = i == 0 ? 4 : kRowH * i + 3, bottom = kRowH * i + kRowH + 3;
    if (i == kRows - 1) bottom = kH - 4;
    // Glass over each row: a glint and a shadow under the slat above.
    Rect(cr, bx, top, bw, 5);
    FillLinear(cr, 0, top, 0, top + 5, {0.3, 0.2, 0.1}, {0.3, 0.2, 0.1}, 0.35,
               0);
    cairo_new_path(cr);
    cairo_move_to(cr, bx + 6, bottom);
    cairo_line_to(cr, bx + 16, bottom);
    cairo_line_to(cr, bx + 38, top);
    cairo_line_to(cr, bx + 28, top);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    // The last row has the case's rim below it and needs no slat.
    if (i < kRows - 1) {
      Rect(cr, 0, bottom, kW, 3);
      FillLinear(cr, 0, bottom, 0, bottom + 3, {0.6, 0.4, 0.24},
                 {0.36, 0.22, 0.12});
    }
  }
  // Bevel of the case.
  Rect(cr, 0.5, 0.5, kW - 1, kH - 1);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.28, 0.16, 0.08);
  cairo_stroke(cr);
  Rect(cr, bx - 0.5, 3.5, bw + 1, kH - 7);
  cairo_set_source_rgba(cr, 0.72, 0.52, 0.32, 0.9);
  cairo_stroke(cr);
  return s;
}

// Both vectors must hold at least kSpecies surfaces in the same species order, as they are indexed
// without a check. The three pads in the width stand left of the strip, between strip and icon,
// and right of the icon.
Surface PaintContactSheet(const std::vector<Surface>& strips,
                          const std::vector<Surface>& icons) {
  constexpr int kPad = 12, kRow = kCellH + 6;
  const int w = kPad * 3 + kCells * kCellW + kIconW;
  const int h = kPad * 2 + kSpecies * kRow;
  Surface s = NewSurface(w, h);
  Context c = NewContext(s);
  cairo_t* cr = c.get();
  Rect(cr, 0, 0, w, h);
  FillLinear(cr, 0, 0, 0, h, {0.86, 0.88, 0.8}, {0.74, 0.8, 0.66});
  for (int n = 0; n < kSpecies; ++n) {
    double y = kPad + n * kRow;
    // Faint cell borders show where each cell begins.
    for (int i = 0; i < kCells; ++i) {
      Rect(cr, kPad + i * kCellW + 0.5, y + 0.5, kCellW - 1, kCellH - 1);
      cairo_set_line_width(cr, 1);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
      cairo_stroke(cr);
    }
    // The offset places the strip's top left corner; cairo_paint then leaves the area outside the
    // strip untouched, as a surface source is transparent beyond its edges.
    cairo_set_source_surface(cr, strips[n].get(), kPad, y);
    cairo_paint(cr);
    cairo_set_source_surface(cr, icons[n].get(), kPad * 2 + kCells * kCellW,
                             y + (kCellH - kIconH) / 2.0);
    cairo_paint(cr);
  }
  return s;
}

}  // namespace gen

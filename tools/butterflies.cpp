// Each species' wings are painted once, as the right pair in wing
// coordinates (body at the origin, x outwards, y down), then mirrored for
// the left pair and squeezed horizontally by the cosine of the fold angle.
// Each species carries the field marks that tell it apart in nature, in
// lightness and outline as well as in hue, so that a player who confuses red
// with green, or blue with yellow, still tells every pair apart.
#include "butterflies.h"

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "rng.h"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pt {
  double x, y;
};

Pt Cubic(Pt a, Pt b, Pt c, Pt d, double t) {
  double u = 1 - t;
  double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  return {w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x,
          w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y};
}

// Outline of one species' wings, in wing coordinates.
struct Shape {
  Pt apex{25, -25};     // forewing tip
  Pt tornus{19, -1};    // forewing's lower outer corner
  Pt hout{21, 2};       // hindwing's outer corner
  Pt hlow{9, 22};       // hindwing's lowest point
  double scale = 1.0;   // size of the whole butterfly
  double tail = 0;      // tail length, 0 for none
  double bulge = 1.0;   // how round the outer margins are
  int ragged = 0;       // scallops along the margins
  double notch = 0;     // how deep the scallops bite in
  double hollow = 0;    // how far the forewing's outer margin curves in
  bool hooked = false;  // pointed forewing tip and hindwing lobe
};

// Outer margin of the forewing as a cubic (apex to tornus).
void ForeMargin(const Shape& s, Pt m[4]) {
  Pt a = s.apex, t = s.tornus;
  double b = s.bulge;
  m[0] = a;
  m[1] = {a.x + 1.5 * b - (s.hooked ? 4 : 0) - s.hollow, a.y + 8};
  m[2] = {t.x + 3 * b - s.hollow, t.y - 7};
  m[3] = t;
}

// Outer margin of the hindwing (outer corner to lowest point).
void HindMargin(const Shape& s, Pt m[4]) {
  Pt o = s.hout, l = s.hlow;
  double b = s.bulge;
  m[0] = o;
  m[1] = {o.x + 1.5 * b, o.y + 9 * b};
  m[2] = {l.x + 7 * b, l.y + 1};
  m[3] = l;
}

// Appends a margin cubic, either smooth or with scallops bitten into it.
void MarginTo(cairo_t* cr, const Pt m[4], int ragged, double notch) {
  if (ragged == 0) {
    cairo_curve_to(cr, m[1].x, m[1].y, m[2].x, m[2].y, m[3].x, m[3].y);
    return;
  }
  constexpr int kSteps = 48;
  for (int i = 1; i <= kSteps; ++i) {
    double t = static_cast<double>(i) / kSteps;
    Pt p = Cubic(m[0], m[1], m[2], m[3], t);
    Pt q = Cubic(m[0], m[1], m[2], m[3], std::fmin(1.0, t + 0.01));
    Pt r = Cubic(m[0], m[1], m[2], m[3], std::fmax(0.0, t - 0.01));
    double dx = q.x - r.x, dy = q.y - r.y, len = std::hypot(dx, dy);
    if (len <= 0) len = 1;
    // Inward normal (the wing lies to the right of the margin's direction).
    double nx = -dy / len, ny = dx / len;
    double f = std::fmod(t * ragged, 1.0);
    double depth = notch * std::pow(1.0 - std::sin(kPi * f), 2.0);
    cairo_line_to(cr, p.x + nx * depth, p.y + ny * depth);
  }
}

void ForewingPath(cairo_t* cr, const Shape& s) {
  Pt m[4];
  ForeMargin(s, m);
  cairo_new_path(cr);
  cairo_move_to(cr, 1.5, -8);
  if (s.hooked)
    cairo_curve_to(cr, 6, -18, 16, -27, s.apex.x, s.apex.y);
  else
    cairo_curve_to(cr, 6, -16, 15, -24, s.apex.x, s.apex.y);
  MarginTo(cr, m, s.ragged, s.notch);
  cairo_curve_to(cr, 13, s.tornus.y + 1, 6, -1, 2, -2);
  cairo_close_path(cr);
}

void HindwingPath(cairo_t* cr, const Shape& s) {
  Pt m[4];
  HindMargin(s, m);
  cairo_new_path(cr);
  cairo_move_to(cr, 1.5, -4);
  cairo_curve_to(cr, 8, -7, s.hout.x - 2, s.hout.y - 4, s.hout.x, s.hout.y);
  if (s.tail > 0) {
    // A swallowtail's tail leaves the margin two thirds of the way down.
    Pt a = Cubic(m[0], m[1], m[2], m[3], 0.55);
    Pt b = Cubic(m[0], m[1], m[2], m[3], 0.72);
    cairo_curve_to(cr, m[1].x, m[1].y, a.x + 2, a.y - 3, a.x, a.y);
    cairo_curve_to(cr, a.x - 0.5, a.y + s.tail * 0.6, a.x + 0.5, a.y + s.tail,
                   a.x - 1.2, a.y + s.tail);
    cairo_curve_to(cr, b.x - 0.5, b.y + s.tail, b.x, b.y + s.tail * 0.5, b.x,
                   b.y);
    cairo_curve_to(cr, b.x - 2, b.y + 1, m[3].x + 2, m[3].y + 1, m[3].x,
                   m[3].y);
  } else if (s.hooked) {
    Pt a = Cubic(m[0], m[1], m[2], m[3], 0.5);
    cairo_curve_to(cr, m[1].x, m[1].y, a.x + 2, a.y - 2, a.x + 1.5, a.y + 1.5);
    cairo_curve_to(cr, a.x - 2, a.y + 4, m[3].x + 4, m[3].y, m[3].x, m[3].y);
  } else {
    MarginTo(cr, m, s.ragged, s.notch);
  }
  cairo_curve_to(cr, s.hlow.x - 4, s.hlow.y - 1, 2, 12, 1.5, 4);
  cairo_close_path(cr);
}

// Helpers for the marks, drawn while the wing is the clip.
void Spot(cairo_t* cr, double x, double y, double r, Rgb c, double a = 1) {
  cairo_new_path(cr);
  Ellipse(cr, x, y, r, r);
  SetRgb(cr, c, a);
  cairo_fill(cr);
}
void Oval(cairo_t* cr, double x, double y, double rx, double ry, double deg,
          Rgb c, double a = 1) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, deg * kPi / 180);
  Ellipse(cr, 0, 0, rx, ry);
  cairo_restore(cr);
  SetRgb(cr, c, a);
  cairo_fill(cr);
}
void Poly(cairo_t* cr, std::initializer_list<Pt> pts, Rgb c, double a = 1) {
  cairo_new_path(cr);
  for (Pt p : pts) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
  SetRgb(cr, c, a);
  cairo_fill(cr);
}
// A soft blotch: colour fading out at its edge.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
  cairo_new_path(cr);
  Ellipse(cr, x, y, r, r);
  FillRadial(cr, x, y, r, c, c, a, 0);
  cairo_new_path(cr);
}
// A band along the whole outline, `w` wide inside the wing.
void Border(cairo_t* cr, const std::function<void()>& path, double w, Rgb c,
            double a = 1) {
  path();
  cairo_set_line_width(cr, 2 * w);
  SetRgb(cr, c, a);
  cairo_stroke(cr);
}
// A band along the outer margin only.
void MarginBand(cairo_t* cr, const Pt m[4], double w, Rgb c, double a = 1) {
  cairo_new_path(cr);
  cairo_move_to(cr, m[0].x, m[0].y);
  cairo_curve_to(cr, m[1].x, m[1].y, m[2].x, m[2].y, m[3].x, m[3].y);
  cairo_set_line_width(cr, 2 * w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetRgb(cr, c, a);
  cairo_stroke(cr);
}
// Spots along a margin, pulled `in` of the way towards `toward`.
void MarginSpots(cairo_t* cr, const Pt m[4], int count, double t0, double t1,
                 double in, Pt toward, double r, Rgb c, double a = 1) {
  for (int i = 0; i < count; ++i) {
    double t = count == 1 ? t0 : t0 + (t1 - t0) * i / (count - 1);
    Pt p = Cubic(m[0], m[1], m[2], m[3], t);
    Spot(cr, p.x + (toward.x - p.x) * in, p.y + (toward.y - p.y) * in, r, c, a);
  }
}
void Vein(cairo_t* cr, Pt a, Pt b, Rgb c, double w, double alpha) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_set_line_width(cr, w);
  SetRgb(cr, c, alpha);
  cairo_stroke(cr);
}

const Rgb kBlack{0.1, 0.08, 0.08};
const Rgb kWhite{0.98, 0.97, 0.94};
const Rgb kBlue{0.32, 0.5, 0.92};

// The marks a species paints on its forewing (fore) or hindwing, drawn
// while the wing is the clip.
using Marks = void(cairo_t* cr, const Shape& sh, bool fore);

// One species' look. `marks` is a reference with no default, so an entry
// left out of the table fails to compile instead of painting nothing.
struct Look {
  Shape shape{};
  Rgb ground, base;
  Rgb body{0.17, 0.13, 0.11};
  Marks& marks;
};

// Tagpfauenauge: rust red with four great eyes, ringed pale.
void Tagpfauenauge(cairo_t* cr, const Shape& sh, bool fore) {
  const Rgb dark{0.28, 0.14, 0.1};
  if (fore) {
    Oval(cr, 7.5, -13.5, 2.2, 1.2, -50, kBlack);
    Oval(cr, 12, -18, 2.4, 1.3, -40, kBlack);
    Oval(cr, 10, -16, 1.4, 0.9, -45, {0.9, 0.78, 0.55});
    Spot(cr, 19, -18, 8.5, {0.93, 0.84, 0.6});
    Spot(cr, 19.5, -18.5, 5.5, {0.12, 0.07, 0.09});
    Spot(cr, 17.5, -16.5, 2.8, kBlue);
    Spot(cr, 21.5, -20.5, 1.6, {0.55, 0.7, 0.98});
    Spot(cr, 20.5, -15, 1.3, kBlue);
    Border(
        cr, [&] { ForewingPath(cr, sh); }, 1.6, dark);
  } else {
    Spot(cr, 12.5, 9.5, 9, {0.72, 0.68, 0.64});
    Spot(cr, 12.5, 9.5, 7, {0.08, 0.06, 0.08});
    Spot(cr, 11.5, 8.5, 3.4, {0.28, 0.42, 0.85});
    Spot(cr, 14.5, 11.5, 2, {0.5, 0.65, 0.95});
    Spot(cr, 10, 12.5, 1.4, {0.4, 0.55, 0.95});
    Border(
        cr, [&] { HindwingPath(cr, sh); }, 1.8, dark);
  }
}

// Zitronenfalter: lemon yellow, hooked tips, orange dots.
void Zitronenfalter(cairo_t* cr, const Shape&, bool fore) {
  const Rgb orange{0.95, 0.5, 0.1};
  const Rgb vein{0.7, 0.65, 0.2};
  if (fore) {
    for (Pt p : {Pt{22, -20}, Pt{21, -12}, Pt{18, -4}})
      Vein(cr, {4, -6}, p, vein, 0.5, 0.35);
    Spot(cr, 13.5, -11, 1.8, orange);
  } else {
    for (Pt p : {Pt{20, 5}, Pt{16, 15}, Pt{9, 20}})
      Vein(cr, {3, 0}, p, vein, 0.5, 0.35);
    Spot(cr, 11, 6.5, 2, orange);
  }
}

// Kleiner Fuchs: orange red; black and yellow blocks along the forewing's
// front edge and a white spot near its tip; a dusky base, the hindwing dark
// out to its middle; blue lunules in a black border.
void KleinerFuchs(cairo_t* cr, const Shape& sh, bool fore) {
  const Rgb yellow{0.99, 0.87, 0.3};
  const Rgb dusk{0.15, 0.09, 0.06};
  Pt m[4];
  if (fore) {
    Glow(cr, 2, -4, 12, dusk, 1.0);
    Spot(cr, 1, -4, 6, dusk);
    Oval(cr, 7.5, -13, 3.4, 2.8, -50, kBlack);
    Oval(cr, 11.2, -16.8, 2.4, 2.2, -45, yellow);
    Oval(cr, 14.6, -19.6, 3.4, 2.8, -40, kBlack);
    Oval(cr, 18.4, -22, 2.4, 2.0, -35, yellow);
    Oval(cr, 21.5, -23, 2.8, 2.2, -30, kBlack);
    Spot(cr, 23.2, -20.5, 1.9, kWhite);
    Spot(cr, 11, -7.5, 2.1, kBlack);
    Spot(cr, 15, -5, 1.7, kBlack);
    Spot(cr, 7, -4, 1.8, kBlack);
    ForeMargin(sh, m);
    MarginBand(cr, m, 2.6, kBlack);
    MarginSpots(cr, m, 5, 0.2, 0.95, 0.03, {8, -8}, 1.0, kBlue);
  } else {
    Glow(cr, 0, 0, 19, dusk, 1.0);
    Spot(cr, 0, 0, 13, dusk);
    HindMargin(sh, m);
    MarginBand(cr, m, 3.0, kBlack);
    MarginSpots(cr, m, 5, 0.1, 0.9, 0.03, {5, 5}, 1.1, kBlue);
  }
}

// Admiral: black with a red band and white tip spots.
void Admiral(cairo_t* cr, const Shape& sh, bool fore) {
  const Rgb red{0.92, 0.25, 0.1};
  if (fore) {
    Poly(cr, {{7, -14}, {13.5, -19.5}, {21.5, -5.5}, {14.5, -0.5}}, red);
    Oval(cr, 19, -21, 2.6, 1.6, -30, kWhite);
    Spot(cr, 23, -19.5, 1.5, kWhite);
    Spot(cr, 21.8, -15.8, 1.3, kWhite);
    Spot(cr, 15.5, -23, 1.1, kWhite);
  } else {
    Pt m[4];
    HindMargin(sh, m);
    MarginBand(cr, m, 5, red);
    MarginSpots(cr, m, 4, 0.3, 0.85, 0.16, {4, 4}, 0.9, kBlack);
    Spot(cr, sh.hlow.x + 1, sh.hlow.y - 2, 1.3, {0.35, 0.4, 0.7});
  }
}

// Kohlweißling: white, a broad black tip and two spots.
void Kohlweissling(cairo_t* cr, const Shape& sh, bool fore) {
  const Rgb black{0.16, 0.16, 0.17};
  if (fore) {
    Pt m[4];
    ForeMargin(sh, m);
    Oval(cr, sh.apex.x - 1, sh.apex.y + 3, 9.5, 6.5, 25, black);
    MarginBand(cr, m, 3.2, black, 0.85);
    Spot(cr, 15, -10.5, 2.4, black);
    Spot(cr, 13, -4.5, 2.1, black);
  } else {
    Spot(cr, 14, 0, 2.2, black, 0.85);
  }
}

// Schwalbenschwanz: yellow and black, blue band, red eye, tails.
void Schwalbenschwanz(cairo_t* cr, const Shape& sh, bool fore) {
  Pt m[4];
  if (fore) {
    Spot(cr, 1, -5, 6.5, kBlack);
    Poly(cr, {{7.5, -16}, {10, -17.5}, {9, -8}, {7, -8}}, kBlack);
    Poly(cr, {{12, -19.5}, {14, -20.5}, {12.5, -12}, {11, -12.5}}, kBlack);
    Spot(cr, 14.5, -12, 1.4, kBlack);
    for (Pt p : {Pt{22, -18}, Pt{21, -11}, Pt{18, -5}})
      Vein(cr, {5, -6}, p, kBlack, 0.6, 0.8);
    ForeMargin(sh, m);
    MarginBand(cr, m, 4.5, kBlack);
    MarginSpots(cr, m, 5, 0.1, 0.9, 0.05, {8, -8}, 0.9, {0.99, 0.86, 0.36});
  } else {
    Spot(cr, 0, -1, 5, kBlack);
    HindMargin(sh, m);
    MarginBand(cr, m, 6.5, kBlack);
    MarginSpots(cr, m, 4, 0.05, 0.75, 0.22, {3, 3}, 1.6, kBlue);
    MarginSpots(cr, m, 4, 0.05, 0.75, 0.02, {3, 3}, 1.0, {0.99, 0.86, 0.36});
    Spot(cr, 4.5, 15, 2.3, {0.9, 0.2, 0.1});
    Spot(cr, 4.5, 15.6, 1.0, kBlue);
    for (Pt p : {Pt{18, 6}, Pt{13, 14}}) Vein(cr, {3, 0}, p, kBlack, 0.6, 0.8);
  }
}

// Distelfalter: pale salmon, black tip with white spots.
void Distelfalter(cairo_t* cr, const Shape& sh, bool fore) {
  if (fore) {
    Oval(cr, 21.5, -18.5, 8.5, 6.5, -40, kBlack);
    Oval(cr, 19, -17.5, 3, 1.5, -20, kWhite);
    Spot(cr, 22.5, -22.5, 1.3, kWhite);
    Spot(cr, 24.5, -19, 1.1, kWhite);
    Spot(cr, 22, -13.5, 1.0, kWhite);
    Oval(cr, 13, -7.5, 3.2, 2, 30, kBlack);
    Oval(cr, 9, -12, 1.7, 1.2, 0, kBlack);
  } else {
    Pt m[4];
    HindMargin(sh, m);
    MarginBand(cr, m, 1.2, kBlack, 0.8);
    MarginSpots(cr, m, 4, 0.15, 0.85, 0.22, {4, 4}, 1.3, kBlack);
    Glow(cr, 8, 4, 7, {0.1, 0.08, 0.08}, 0.5);
  }
}

// Aurorafalter: white with orange tips, mottled green hindwing.
void Aurorafalter(cairo_t* cr, const Shape& sh, bool fore) {
  if (fore) {
    Glow(cr, 21, -15, 14, {0.99, 0.45, 0.08}, 1.0);
    Oval(cr, 21, -15, 9, 11, 20, {0.99, 0.48, 0.1});
    Oval(cr, sh.apex.x - 1, sh.apex.y + 1.5, 4, 3, 30, {0.35, 0.35, 0.35});
    Spot(cr, 13.5, -11, 1.4, kBlack);
  } else {
    Rng rng(77);
    for (int i = 0; i < 14; ++i)
      Oval(cr, rng.Range(3, 20), rng.Range(-2, 20), rng.Range(1.5, 3),
           rng.Range(1, 2), rng.Range(0, 180), {0.5, 0.62, 0.38}, 0.55);
  }
}

// Hauhechel-Bläuling: small, violet blue, white fringe.
void HauhechelBlaeuling(cairo_t* cr, const Shape& sh, bool fore) {
  auto path = [&] { fore ? ForewingPath(cr, sh) : HindwingPath(cr, sh); };
  Border(cr, path, 1.9, {0.2, 0.2, 0.35});
  Border(cr, path, 1.0, kWhite);
  if (!fore) {
    Pt m[4];
    HindMargin(sh, m);
    MarginSpots(cr, m, 4, 0.2, 0.85, 0.12, {4, 4}, 0.7, {0.2, 0.2, 0.35});
  }
}

// Trauermantel: maroon, broad cream border, blue spots.
void Trauermantel(cairo_t* cr, const Shape& sh, bool fore) {
  const Rgb cream{0.97, 0.9, 0.6};
  Pt m[4];
  if (fore) {
    ForeMargin(sh, m);
    MarginBand(cr, m, 4.8, cream);
    MarginSpots(cr, m, 5, 0.05, 0.95, 0.3, {6, -8}, 1.2, kBlue);
    Oval(cr, 13, -18.5, 1.8, 0.9, -40, cream, 0.9);
    Oval(cr, 17, -21.5, 1.5, 0.8, -35, cream, 0.9);
  } else {
    HindMargin(sh, m);
    MarginBand(cr, m, 5.2, cream);
    MarginSpots(cr, m, 5, 0.05, 0.95, 0.32, {3, 3}, 1.3, kBlue);
  }
}

// Segelfalter: pale, black wedge stripes, long tails.
void Segelfalter(cairo_t* cr, const Shape& sh, bool fore) {
  Pt m[4];
  if (fore) {
    Poly(cr, {{3, -10}, {5.5, -13}, {6, -2}, {3, -2}}, kBlack);
    Poly(cr, {{8, -15.5}, {10.5, -17.5}, {11, -3}, {8.5, -2}}, kBlack);
    Poly(cr, {{13.5, -20}, {15, -21}, {13, -10}, {12, -10}}, kBlack);
    Poly(cr, {{18, -23}, {20, -23.5}, {18, -13}, {16.5, -13.5}}, kBlack);
    ForeMargin(sh, m);
    MarginBand(cr, m, 3, kBlack);
  } else {
    Poly(cr, {{2, -3}, {4.5, -4.5}, {5, 14}, {3, 14}}, kBlack);
    Poly(cr, {{8, -5}, {10, -5}, {8.5, 10}, {7, 10}}, kBlack);
    HindMargin(sh, m);
    MarginBand(cr, m, 3.5, kBlack);
    MarginSpots(cr, m, 4, 0.25, 0.8, 0.02, {4, 4}, 1.0, kBlue);
    Spot(cr, 5, 16, 1.8, {0.98, 0.6, 0.15});
  }
}

// C-Falter: tawny, mottled darker, dark spots, dark margins, a deeply
// ragged outline.
void CFalter(cairo_t* cr, const Shape& sh, bool fore) {
  const Rgb dark{0.24, 0.12, 0.06};
  auto path = [&] { fore ? ForewingPath(cr, sh) : HindwingPath(cr, sh); };
  Rng rng(fore ? 311 : 312);
  for (int i = 0; i < 12; ++i)
    Oval(cr, rng.Range(3, 22), fore ? rng.Range(-22, -2) : rng.Range(-2, 20),
         rng.Range(1.5, 3.5), rng.Range(1, 2), rng.Range(0, 180), dark, 0.25);
  Border(cr, path, 2.0, dark, 0.9);
  if (fore) {
    Spot(cr, 9, -12, 2.0, dark);
    Spot(cr, 13.5, -8, 1.8, dark);
    Spot(cr, 10.5, -4, 1.5, dark);
    Oval(cr, 12, -18, 2.5, 1.4, -40, dark);
    Oval(cr, 18.5, -21, 2.2, 1.2, -30, dark);
    Spot(cr, 22, -20, 1.0, {0.95, 0.7, 0.35});
  } else {
    Spot(cr, 8, 3, 1.8, dark);
    Spot(cr, 12, 7, 1.4, dark);
    Glow(cr, 0, 0, 8, dark, 0.5);
  }
}

// Großer Schillerfalter: dark, purple sheen, white band.
void GrosserSchillerfalter(cairo_t* cr, const Shape&, bool fore) {
  const Rgb sheen{0.52, 0.36, 0.9};
  if (fore) {
    Glow(cr, 9, -10, 15, sheen, 0.75);
    for (Pt p : {Pt{13, -19}, Pt{14.5, -15.5}, Pt{16, -11.5}, Pt{13, -8},
                 Pt{10.5, -5}})
      Spot(cr, p.x, p.y, 1.5, kWhite);
    Spot(cr, 21, -20, 1.0, kWhite);
    Spot(cr, 17.5, -4, 1.5, {0.95, 0.55, 0.2});
    Spot(cr, 17.5, -4, 0.8, kBlack);
  } else {
    Glow(cr, 6, 4, 14, sheen, 0.75);
    Poly(cr, {{4, -1.5}, {7, -2}, {16, 9}, {13.5, 10.5}}, kWhite);
    Spot(cr, 14.5, 14.5, 2.2, {0.95, 0.55, 0.2});
    Spot(cr, 14.5, 14.5, 1.2, kBlack);
  }
}

// Species n is entry n: its outline, colours and marks.
const std::array<Look, kSpecies> kLooks = {{
    {.ground = {0.78, 0.16, 0.11},
     .base = {0.6, 0.13, 0.09},
     .marks = Tagpfauenauge},
    {.shape = {.apex = {26, -24}, .hlow = {10, 21}, .hooked = true},
     .ground = {0.99, 0.92, 0.16},
     .base = {0.82, 0.9, 0.4},
     .body = {0.45, 0.45, 0.3},
     .marks = Zitronenfalter},
    {.ground = {0.95, 0.47, 0.1},
     .base = {0.4, 0.22, 0.1},
     .marks = KleinerFuchs},
    {.ground = {0.08, 0.07, 0.07},
     .base = {0.16, 0.13, 0.11},
     .marks = Admiral},
    {.ground = {0.98, 0.98, 0.95},
     .base = {0.56, 0.58, 0.58},
     .body = {0.25, 0.25, 0.25},
     .marks = Kohlweissling},
    {.shape = {.hlow = {8, 20}, .scale = 1.05, .tail = 7},
     .ground = {0.99, 0.86, 0.36},
     .base = {0.75, 0.6, 0.25},
     .marks = Schwalbenschwanz},
    {.ground = {0.98, 0.66, 0.46},
     .base = {0.62, 0.48, 0.36},
     .marks = Distelfalter},
    {.shape = {.apex = {24, -24}, .scale = 0.88},
     .ground = {0.98, 0.98, 0.95},
     .base = {0.62, 0.66, 0.6},
     .marks = Aurorafalter},
    {.shape = {.hlow = {10, 21}, .scale = 0.74},
     .ground = {0.5, 0.64, 0.99},
     .base = {0.4, 0.38, 0.82},
     .body = {0.26, 0.26, 0.32},
     .marks = HauhechelBlaeuling},
    {.shape = {.scale = 1.02},
     .ground = {0.34, 0.13, 0.13},
     .base = {0.2, 0.11, 0.09},
     .marks = Trauermantel},
    {.shape = {.apex = {27, -25},
               .tornus = {17, -2},
               .hout = {19, 2},
               .hlow = {6, 20},
               .scale = 1.05,
               .tail = 11,
               .bulge = 0.7},
     .ground = {0.97, 0.94, 0.78},
     .base = {0.85, 0.82, 0.68},
     .marks = Segelfalter},
    {.shape = {.bulge = 1.3, .ragged = 5, .notch = 4, .hollow = 6},
     .ground = {0.84, 0.46, 0.15},
     .base = {0.66, 0.34, 0.12},
     .marks = CFalter},
    {.shape = {.scale = 1.04},
     .ground = {0.24, 0.17, 0.14},
     .base = {0.18, 0.13, 0.11},
     .marks = GrosserSchillerfalter},
}};

// A number past the table is a fault of the caller: painting some other
// species in its place would hide it.
const Look& MakeSpecies(int n) {
  if (n < 0 || n >= kSpecies)
    throw std::out_of_range("no species " + std::to_string(n) + ", only 0 to " +
                            std::to_string(kSpecies - 1));
  return kLooks[static_cast<std::size_t>(n)];
}

// One wing (fore or hind) of the right pair: ground, marks, outline.
void PaintWing(cairo_t* cr, const Look& sp, bool fore) {
  const Shape& sh = sp.shape;
  auto path = [&] { fore ? ForewingPath(cr, sh) : HindwingPath(cr, sh); };
  path();
  FillRadial(cr, 1, fore ? -5 : 0, 26, sp.base, sp.ground);
  cairo_save(cr);
  cairo_clip(cr);
  // Ground: base colour shading into the wing's main colour.
  cairo_new_path(cr);
  cairo_rectangle(cr, -2, -30, 34, 66);
  Pattern p(
      cairo_pattern_create_radial(1, fore ? -5 : 0, 2, 1, fore ? -5 : 0, 16));
  cairo_pattern_add_color_stop_rgb(p.get(), 0, sp.base.r, sp.base.g, sp.base.b);
  cairo_pattern_add_color_stop_rgb(p.get(), 1, sp.ground.r, sp.ground.g,
                                   sp.ground.b);
  cairo_set_source(cr, p.get());
  cairo_fill(cr);
  sp.marks(cr, sh, fore);
  cairo_restore(cr);
  // Outline in device pixels, so folded wings keep a crisp edge.
  path();
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, 0.9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(cr, 0.08, 0.06, 0.05, 0.75);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintBody(cairo_t* cr, const Look& sp) {
  Rgb b = sp.body;
  Rgb hi = Mix(b, {1, 1, 1}, 0.35);
  // Antennae with clubs.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 0.8, -14);
    cairo_curve_to(cr, side * 2, -19, side * 4, -23, side * 6, -25.5);
    cairo_set_line_width(cr, 0.7);
    SetRgb(cr, b);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Ellipse(cr, side * 6.2, -25.8, 1.1, 1.1);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  Ellipse(cr, 0, 5.5, 2.3, 11.5);
  FillLinear(cr, -2.3, 0, 2.3, 0, b, b);
  FillLinear(cr, -2.3, 0, 2.3, 0, hi, b, 0.6, 0);
  cairo_new_path(cr);
  Ellipse(cr, 0, -6.5, 3.2, 5.5);
  FillRadial(cr, -0.8, -8, 4.5, hi, b);
  cairo_new_path(cr);
  Ellipse(cr, 0, -12.8, 2.3, 2.2);
  FillRadial(cr, -0.6, -13.4, 2.5, hi, b);
  cairo_new_path(cr);
  for (int side : {-1, 1}) Spot(cr, side * 1.3, -13.2, 0.6, {0.05, 0.05, 0.05});
}

void PaintSpecies(cairo_t* cr, const Look& sp, double fold_deg) {
  double a = fold_deg * kPi / 180;
  double k = sp.shape.scale;
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_scale(cr, side * std::cos(a) * k, k);
    cairo_push_group(cr);
    PaintWing(cr, sp, false);
    PaintWing(cr, sp, true);
    // Wings turned away from the light darken as they fold.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.02, 0.38 * std::sin(a));
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_scale(cr, std::sqrt(k), std::sqrt(k));
  PaintBody(cr, sp);
  cairo_restore(cr);
}

}  // namespace

void PaintButterfly(cairo_t* cr, int n, double fold_deg) {
  PaintSpecies(cr, MakeSpecies(n), fold_deg);
}

Surface PaintStrip(int n) {
  const Look& sp = MakeSpecies(n);
  Surface s = NewSurface(kCells * kCellW, kCellH);
  Context c = NewContext(s);
  cairo_t* cr = c.get();
  for (int i = 0; i < kCells; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, i * kCellW, 0, kCellW, kCellH);
    cairo_clip(cr);
    // The body's middle sits at the cell's centre; the wings pivot there.
    cairo_translate(cr, i * kCellW + kCellW / 2.0, kCellH / 2.0 + 1);
    PaintSpecies(cr, sp, 80.0 * i / (kCells - 1));
    cairo_restore(cr);
  }
  return s;
}

Surface PaintIcon(int n) {
  const Look& sp = MakeSpecies(n);
  Surface s = NewSurface(kIconW, kIconH);
  Context c = NewContext(s);
  cairo_t* cr = c.get();
  auto badge = [&] {
    cairo_new_path(cr);
    double r = 6, w = kIconW - 1, h = kIconH - 1;
    cairo_arc(cr, 0.5 + w - r, 0.5 + r, r, -kPi / 2, 0);
    cairo_arc(cr, 0.5 + w - r, 0.5 + h - r, r, 0, kPi / 2);
    cairo_arc(cr, 0.5 + r, 0.5 + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, 0.5 + r, 0.5 + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
  };
  // A translucent field in the species' ground colour, the wings drawn
  // flattened across it: the badge shows the butterfly's own colours.
  badge();
  FillLinear(cr, 0, 0, 0, kIconH, Mix(sp.ground, {1, 1, 1}, 0.3),
             Mix(sp.ground, {0, 0, 0}, 0.1), 0.45, 0.45);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_translate(cr, kIconW / 2.0, kIconH / 2.0 + 1.5);
  cairo_scale(cr, 1.0, 0.42);
  PaintSpecies(cr, sp, 0);
  cairo_restore(cr);
  badge();
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 0.12, 0.09, 0.07, 0.9);
  cairo_stroke(cr);
  return s;
}

}  // namespace gen

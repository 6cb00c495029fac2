// How a colour looks to a player with full red, green or blue colour
// blindness, and where it lies in CIELAB. The blindness is simulated by
// the matrices of Machado, Oliveira and Fernandes (2009, severity 1.0) on
// linear RGB. The generator paints the vision sheet with it and the asset
// tests measure how far apart the species look. Plain C++: no cairo.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace vision {

enum class Kind { Normal, Protan, Deutan, Tritan };
inline constexpr std::array<Kind, 4> kKinds = {Kind::Normal, Kind::Protan,
                                               Kind::Deutan, Kind::Tritan};

inline const char* Name(Kind k) {
  switch (k) {
    case Kind::Normal:
      return "normal";
    case Kind::Protan:
      return "protanopia";
    case Kind::Deutan:
      return "deuteranopia";
    case Kind::Tritan:
      return "tritanopia";
  }
  return "?";
}

struct Rgb {
  double r, g, b;  // linear, 0..1
};
struct Lab {
  double l, a, b;
};

inline double ToLinear(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline std::uint8_t ToSrgb(double lin) {
  const double c = std::clamp(lin, 0.0, 1.0);
  const double s =
      c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(s * 255));
}

// The colour as that player sees it, kept inside the RGB cube.
inline Rgb Simulate(Kind k, Rgb c) {
  using M = std::array<std::array<double, 3>, 3>;
  static constexpr M kProtan = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
  static constexpr M kDeutan = {{{0.367322, 0.860646, -0.227968},
                                 {0.280085, 0.672501, 0.047413},
                                 {-0.011820, 0.042940, 0.968881}}};
  static constexpr M kTritan = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};
  if (k == Kind::Normal) return c;
  const M& m = k == Kind::Protan   ? kProtan
               : k == Kind::Deutan ? kDeutan
                                   : kTritan;
  auto row = [&](int i) {
    return std::clamp(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b, 0.0, 1.0);
  };
  return {row(0), row(1), row(2)};
}

// CIELAB of a linear sRGB colour, white point D65.
inline Lab ToLab(Rgb c) {
  const double x =
      (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
  const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
  const double z =
      (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
  auto f = [](double t) {
    constexpr double d = 6.0 / 29;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double DeltaE(Lab p, Lab q) {
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

}  // namespace vision

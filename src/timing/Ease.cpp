// The fifteen easing curves. Coefficients are single-precision values
// widened to double; the sums are done in double because the big terms of
// the zigzag curves nearly cancel.
#include <cmath>
#include <numbers>

#include "timing/TTiCtr.h"

namespace {

// The base may be negative, as in Pw(t - 1.0, 5); pow accepts that because n is a whole number,
// and an odd n keeps the sign.
double Pw(double t, int n) {
  return std::pow(t, static_cast<double>(n));
}
double SinD(double deg) {
  return std::sin(deg * std::numbers::pi / 180.0);
}
double CosD(double deg) {
  return std::cos(deg * std::numbers::pi / 180.0);
}
// The f suffix rounds the coefficient to single precision before it is widened, so dropping it
// would shift the curve slightly.
constexpr double F(float c) {
  return static_cast<double>(c);
}

// Every style gives 0 at t = 0 and 1 at t = 1, the fitted polynomials to within about 0.0001. In
// between, some leave that range.
double Curve(int sty, double t) {
  switch (sty) {
    case 1:
      return 0.5 * (1.0 - CosD(180.0 * t));
    case 2:
      return F(-15.466208f) * Pw(t, 6) + F(55.748768f) * Pw(t, 5) +
             F(-72.06551f) * Pw(t, 4) + F(37.111656f) * Pw(t, 3) +
             F(-4.614007f) * Pw(t, 2) + F(0.285305f) * t;
    case 3:
      return Pw(t, 3);
    case 4:
      return Pw(t - 1.0, 5) + 1.0;
    case 5:
      return F(-2.404f) * Pw(t, 6) + F(26.38991f) * Pw(t, 5) +
             F(-52.68866f) * Pw(t, 4) + F(34.27283f) * Pw(t, 3) +
             F(-4.82741f) * Pw(t, 2) + F(0.25734f) * t;
    // Backs up first: t = 0.5 gives about -0.045.
    case 6:
      return F(-2.65747f) * Pw(t, 4) + F(6.64292f) * Pw(t, 3) +
             F(-3.13238f) * Pw(t, 2) + F(0.14694f) * t;
    // Overshoots, then settles: t = 0.6 gives about 1.09.
    case 7:
      return F(3.07613f) * Pw(t, 4) + F(-5.19295f) * Pw(t, 3) +
             F(0.21918f) * Pw(t, 2) + F(2.89764f) * t;
    // The sine dips below 0 early on: t = 0.25 gives 0.001 - 0.125, about -0.124.
    case 8:
      return Pw(t, 5) - SinD(360.0 * t) / 8.0;
    case 9:
      return Pw(t - 1.0, 3) + 1.0 - SinD(360.0 * t) / 8.0;
    case 10:
      // Dips, then overshoots: about -0.08 at t = 0.25 and 1.08 at 0.75.
      return F(28.525017f) * Pw(t, 5) + F(-71.31254f) * Pw(t, 4) +
             F(55.364037f) * Pw(t, 3) + F(-11.733512f) * Pw(t, 2) +
             F(0.157001f) * t;
    case 11:
      return F(223.23274f) * Pw(t, 7) + F(-781.31464f) * Pw(t, 6) +
             F(1015.71545f) * Pw(t, 5) + F(-586.00214f) * Pw(t, 4) +
             F(132.10803f) * Pw(t, 3) + F(-2.817255f) * Pw(t, 2) +
             F(0.077735f) * t;
    case 12:
      return F(471.8776f) * Pw(t, 7) + F(-1651.5717f) * Pw(t, 6) +
             F(2203.4624f) * Pw(t, 5) + F(-1379.727f) * Pw(t, 4) +
             F(394.23825f) * Pw(t, 3) + F(-37.416138f) * Pw(t, 2) +
             F(0.136511f) * t;
    case 13:
      return SinD(90.0 * t);
    case 14:
      return 1.0 - CosD(90.0 * t);
    // Style 0 lands here too.
    default:
      return t;
  }
}

}  // namespace

// Narrows only the finished sum and does not clamp it.
float Ease(int sty, double t) {
  return static_cast<float>(Curve(sty, t));
}

/*
 * Works out where a cell lands on the canvas: Place scales it about its handle into an unturned
 * rectangle with a pivot, and Covered turns that rectangle's corners to find the pixels it may
 * touch. A Placement does not store the angle, so Covered must be given the rotation Place saw.
 */
#include "platform/draw_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace plat {

namespace {
std::uint8_t Byte(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}
}  // namespace

DrawState::Rgb DrawState::Colour(int r, int g, int b) {
  return {Byte(r), Byte(g), Byte(b)};
}

Placement Place(const DrawState& s, int w, int h, float hx, float hy, float x,
                float y) {
  Placement p;
  float ax = hx, ay = hy;
  if (s.sx < 0) {
    p.flip_x = true;
    // Mirroring moves the handle to the other side: with w 60, hx 10, sx -1 and x 100, ax is 50
    // and the cell spans 50 to 110.
    ax = static_cast<float>(w) - hx;
  }
  if (s.sy < 0) {
    p.flip_y = true;
    ay = static_cast<float>(h) - hy;
  }
  const float asx = std::fabs(s.sx), asy = std::fabs(s.sy);
  p.x = x - ax * asx;
  p.y = y - ay * asy;
  p.w = static_cast<float>(w) * asx;
  p.h = static_cast<float>(h) * asy;
  p.cx = ax * asx;
  p.cy = ay * asy;
  p.whole = asx == 1 && asy == 1 && s.rot == 0 && p.x == std::floor(p.x) &&
            p.y == std::floor(p.y);
  return p;
}

Rect Covered(const Placement& p, float deg) {
  if (p.whole)
    return {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w),
            static_cast<int>(p.h)};
  const double a = deg * std::numbers::pi / 180, c = std::cos(a),
               s = std::sin(a);
  const double ox = p.x + p.cx, oy = p.y + p.cy;
  double x0 = ox, x1 = ox, y0 = oy, y1 = oy;
  for (const auto& [px, py] :
       {std::pair{0.0f, 0.0f}, {p.w, 0.0f}, {0.0f, p.h}, {p.w, p.h}}) {
    const double dx = px - p.cx, dy = py - p.cy;
    // With y growing downwards, this turns clockwise.
    const double rx = ox + dx * c - dy * s, ry = oy + dx * s + dy * c;
    x0 = std::min(x0, rx), x1 = std::max(x1, rx);
    y0 = std::min(y0, ry), y1 = std::max(y1, ry);
  }
  // Corners from 10.2 to 20.5 give left 9 and right 22, a width of 13.
  const int l = static_cast<int>(std::floor(x0)) - 1;
  const int t = static_cast<int>(std::floor(y0)) - 1;
  return {l, t, static_cast<int>(std::ceil(x1)) + 1 - l,
          static_cast<int>(std::ceil(y1)) + 1 - t};
}

}  // namespace plat

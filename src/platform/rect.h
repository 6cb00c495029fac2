// A rectangle of whole pixels.
#pragma once

#include <algorithm>

namespace plat {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const {
    return px >= x && px < x + w && py >= y && py < y + h;
  }
  bool Empty() const { return w <= 0 || h <= 0; }
  long long Area() const { return Empty() ? 0 : 1LL * w * h; }
  bool operator==(const Rect&) const = default;
};

// The pixels in both; empty when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace plat

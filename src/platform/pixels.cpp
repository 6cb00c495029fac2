// Plain pixel work shared by every platform: the black mask of pictures
// without alpha, and cutting a strip into cells.
#include <cstring>

#include "platform/decode.h"

namespace plat {

void MaskBlack(Pixels& px) {
  const int w = px.w, h = px.h;
  auto at = [&](int x, int y) {
    return px.rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
  };
  auto black = [](const std::uint8_t* p) {
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  };
  // Remember which pixels were black before any of them takes a colour, so
  // a black pixel never averages in a neighbour that was black too.
  std::vector<std::uint8_t> was_black(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      was_black[std::size_t(y) * w + x] = black(at(x, y));

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = at(x, y);
      if (!was_black[std::size_t(y) * w + x]) {
        p[3] = 255;
        continue;
      }
      // The colour a transparent pixel keeps is what bilinear sampling blends
      // in at the picture's edge; taking the neighbours' colour avoids a dark
      // fringe around every sprite.
      int sum[3] = {0, 0, 0};
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          if (was_black[std::size_t(ny) * w + nx]) continue;
          const std::uint8_t* q = at(nx, ny);
          for (int c = 0; c < 3; ++c) sum[c] += q[c];
          ++n;
        }
      }
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>(n ? (sum[c] + n / 2) / n : 0);
      p[3] = 0;
    }
  }
}

std::vector<Rect> CellRects(int pw, int ph, int w, int h, int first,
                            int count) {
  if (w <= 0 || h <= 0 || first < 0 || count <= 0) return {};
  const int cols = pw / w;
  const int rows = ph / h;
  if (static_cast<long long>(cols) * rows <
      static_cast<long long>(first) + count)
    return {};
  std::vector<Rect> rects;
  rects.reserve(static_cast<std::size_t>(count));
  for (int k = first; k < first + count; ++k)
    rects.push_back({(k % cols) * w, (k / cols) * h, w, h});
  return rects;
}

std::vector<Pixels> CutCells(const Pixels& px, int w, int h, int first,
                             int count) {
  std::vector<Pixels> cells;
  for (const Rect& r : CellRects(px.w, px.h, w, h, first, count)) {
    Pixels c;
    c.w = w;
    c.h = h;
    c.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* src =
          px.rgba.data() + (std::size_t(r.y + y) * px.w + r.x) * 4;
      std::memcpy(c.rgba.data() + std::size_t(y) * w * 4, src,
                  std::size_t(w) * 4);
    }
    cells.push_back(std::move(c));
  }
  return cells;
}

}  // namespace plat

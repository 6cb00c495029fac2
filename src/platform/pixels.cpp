// Plain pixel work shared by every platform: the black mask of pictures
// without alpha, cutting a strip into cells, and reading from a PNG's header
// whether it brings its own alpha (a browser decodes the picture itself but
// the mask must follow the same rule as on the desktop).
#include <cstring>

#include "platform/decode.h"

namespace plat {

namespace {
std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
         std::uint32_t{p[2]} << 8 | p[3];
}
}  // namespace

std::optional<bool> PngHasAlpha(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t Signature[8] = {0x89, 'P',  'N',  'G',
                                                '\r', '\n', 0x1a, '\n'};
  constexpr std::size_t HeaderEnd = 8 + 8 + 13;  // signature, IHDR chunk
  if (!data || size < HeaderEnd ||
      std::memcmp(data, Signature, sizeof Signature) != 0 ||
      std::memcmp(data + 12, "IHDR", 4) != 0)
    return std::nullopt;
  constexpr std::uint8_t AlphaBit = 4;  // grey + alpha, RGBA
  if (data[8 + 8 + 9] & AlphaBit) return true;
  // A transparency chunk, if any, comes before the first image data.
  std::size_t pos = 8;
  while (pos + 8 <= size) {
    const std::uint32_t len = BigEndian32(data + pos);
    const std::uint8_t* type = data + pos + 4;
    if (std::memcmp(type, "tRNS", 4) == 0) return true;
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
      return false;
    if (len > size - pos - 8) break;
    pos += 8 + std::size_t{len} + 4;  // length, type, data, CRC
  }
  return std::nullopt;
}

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

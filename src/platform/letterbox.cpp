#include "platform/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace plat {

namespace {

// floor(a / b) for b > 0, also for negative a.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Maps pixel `p` of a span of `from` pixels to the pixel of a span of `to`
// pixels under the same point: its centre, so a round trip lands home.
int MapSpan(int p, int from, int to) {
  return static_cast<int>(
      FloorDiv((2 * std::int64_t{p} + 1) * to, 2 * std::int64_t{from}));
}

}  // namespace

Letterbox FitCanvas(int win_w, int win_h, int canvas_w, int canvas_h) {
  if (win_w <= 0 || win_h <= 0 || canvas_w <= 0 || canvas_h <= 0)
    return {0, 0, std::max(canvas_w, 0), std::max(canvas_h, 0)};
  Letterbox box;
  // Compare the aspects without division: is the window relatively wider?
  if (std::int64_t{win_w} * canvas_h > std::int64_t{win_h} * canvas_w) {
    box.h = win_h;
    box.w = static_cast<int>((std::int64_t{win_h} * canvas_w * 2 + canvas_h) /
                             (2 * std::int64_t{canvas_h}));
  } else {
    box.w = win_w;
    box.h = static_cast<int>((std::int64_t{win_w} * canvas_h * 2 + canvas_w) /
                             (2 * std::int64_t{canvas_w}));
  }
  box.x = (win_w - box.w) / 2;
  box.y = (win_h - box.h) / 2;
  return box;
}

Point WindowToCanvas(const Letterbox& box, Point win, int canvas_w,
                     int canvas_h) {
  if (box.w <= 0 || box.h <= 0) return {0, 0};
  return {MapSpan(win.x - box.x, box.w, canvas_w),
          MapSpan(win.y - box.y, box.h, canvas_h)};
}

Point CanvasToWindow(const Letterbox& box, Point canvas, int canvas_w,
                     int canvas_h) {
  if (canvas_w <= 0 || canvas_h <= 0) return {box.x, box.y};
  return {box.x + MapSpan(canvas.x, canvas_w, box.w),
          box.y + MapSpan(canvas.y, canvas_h, box.h)};
}

int WindowToCanvasLength(const Letterbox& box, int window_px, int canvas_w) {
  if (box.w <= 0) return window_px;
  return (window_px * canvas_w + box.w - 1) / box.w;
}

}  // namespace plat

// The canvas in a window of any size: where it lies, and the pointer mapped
// both ways through it (full screen on a screen of another aspect).
#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace {

using plat::Letterbox;
using plat::Point;
constexpr int W = 863, H = 600;

bool operator==(const Letterbox& a, const Letterbox& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool operator==(const Point& a, const Point& b) {
  return a.x == b.x && a.y == b.y;
}

TEST(Letterbox, TheCanvasFitsCentredAtItsAspect) {
  struct Case {
    int ww, wh;
    Letterbox want;
  } cases[] = {
      {863, 600, {0, 0, 863, 600}},        // the window of its own size
      {1726, 1200, {0, 0, 1726, 1200}},    // twice as large: no bars
      {1280, 1024, {0, 67, 1280, 890}},    // a taller screen: bars above, below
      {1920, 1080, {183, 0, 1553, 1080}},  // a wider one: bars left, right
      {0, 0, {0, 0, 863, 600}},            // a window with no size yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ww << " x " << c.wh);
    const Letterbox got = plat::FitCanvas(c.ww, c.wh, W, H);
    EXPECT_TRUE(got == c.want)
        << got.x << "," << got.y << " " << got.w << " x " << got.h;
  }
}

// A finger's reach in window pixels, as canvas pixels at the scale the
// canvas is shown: more on a small screen, fewer on a large one.
TEST(Letterbox, WindowLengthsInCanvasPixels) {
  struct Case {
    int win_w, win_h, window_px, canvas_px;
  };
  const Case cases[] = {
      {863, 600, 22, 22},    // the canvas's own size
      {1726, 1200, 22, 11},  // twice as large
      {560, 390, 22, 34},    // a phone's 0.65: 22 * 863 / 560 = 33.9
      {1920, 600, 22, 22},   // bars beside: the height decides the scale
      {0, 0, 22, 22},        // nothing of the canvas shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.win_w) + "x" + std::to_string(c.win_h));
    const plat::Letterbox box = plat::FitCanvas(c.win_w, c.win_h, 863, 600);
    EXPECT_EQ(plat::WindowToCanvasLength(box, c.window_px, 863), c.canvas_px);
  }
}

TEST(Letterbox, PointerMapsToGameCoordinates) {
  // Windowed, every pixel is its own canvas pixel, both ways.
  const Letterbox own = plat::FitCanvas(W, H, W, H);
  for (int y = 0; y < H; y += 7)
    for (int x = 0; x < W; x += 5) {
      ASSERT_TRUE(plat::WindowToCanvas(own, {x, y}, W, H) == (Point{x, y}));
      ASSERT_TRUE(plat::CanvasToWindow(own, {x, y}, W, H) == (Point{x, y}));
    }

  // Full screen on 1280 x 1024: the glass pane's centre and back.
  const Letterbox tall = plat::FitCanvas(1280, 1024, W, H);
  EXPECT_TRUE(plat::CanvasToWindow(tall, {400, 285}, W, H) ==
              (Point{594, 490}));
  EXPECT_TRUE(plat::WindowToCanvas(tall, {594, 490}, W, H) ==
              (Point{400, 285}));
  // The corners of the picture are the canvas's corners.
  EXPECT_TRUE(plat::WindowToCanvas(tall, {0, 67}, W, H) == (Point{0, 0}));
  EXPECT_TRUE(plat::WindowToCanvas(tall, {1279, 956}, W, H) ==
              (Point{W - 1, H - 1}));
  // Over a bar the pointer lies beyond the canvas's edge, on its scale, as
  // it does outside the window while a button is held.
  EXPECT_TRUE(plat::WindowToCanvas(tall, {640, 3}, W, H) == (Point{431, -43}));
  EXPECT_TRUE(plat::WindowToCanvas(tall, {640, 1020}, W, H) ==
              (Point{431, 642}));
  const Letterbox wide = plat::FitCanvas(1920, 1080, W, H);
  EXPECT_TRUE(plat::WindowToCanvas(wide, {5, 540}, W, H) == (Point{-99, 300}));
  EXPECT_TRUE(plat::WindowToCanvas(wide, {1915, 540}, W, H) ==
              (Point{962, 300}));
  EXPECT_TRUE(plat::WindowToCanvas(own, {-200, 900}, W, H) ==
              (Point{-200, 900}));
}

TEST(Letterbox, PlacingThePointerAndReadingItBackAgree) {
  // The game puts the pointer where the player left it and reads it back;
  // on a larger screen every canvas pixel must come home.
  for (const auto& [ww, wh] : {std::pair{1280, 1024}, std::pair{1920, 1080},
                               std::pair{2560, 1440}, std::pair{1000, 700}}) {
    SCOPED_TRACE(testing::Message() << ww << " x " << wh);
    const Letterbox box = plat::FitCanvas(ww, wh, W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const Point w = plat::CanvasToWindow(box, {x, y}, W, H);
        ASSERT_TRUE(w.x >= box.x && w.x < box.x + box.w && w.y >= box.y &&
                    w.y < box.y + box.h);
        ASSERT_TRUE(plat::WindowToCanvas(box, w, W, H) == (Point{x, y}))
            << x << "," << y;
      }
  }
}

}  // namespace

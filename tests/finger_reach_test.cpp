// A child's finger on the devices the game is played on: the reach a page
// or the desktop gives a tap, judged by the game, in millimetres of each
// device's glass.
#include <gtest/gtest.h>

#include <cmath>

#include "fake_platform.h"
#include "game/game.h"
#include "game/globals.h"
#include "layout.h"
#include "platform/sdl/events.h"
#include "test_helpers.h"

namespace {

// How a device shows the canvas: CSS pixels (a page's) or window pixels a
// millimetre of its glass, and how many of them a game pixel is shown as.
struct Device {
  const char* name;
  double px_per_mm;
  double px_per_game;
  plat::FingerAim finger;  // what a tap there carries, in game pixels
};

// A page's tap on a canvas shown `shown_css_w` CSS pixels wide.
plat::FingerAim OnPage(double shown_css_w) {
  return {layout::PagePx(layout::FingerReachTenthMm, shown_css_w),
          layout::PagePx(layout::FingerTieTenthMm, shown_css_w)};
}

// The phone (an iPhone 13: 460 pixels an inch, 3 a CSS pixel) and the
// tablet (an iPad mini: 326 at 2) as the browser tests emulate them, and a
// desktop window shown 1:1 on a display that tells SDL its size or not.
const Device Devices[] = {
    {"phone held sideways", 460.0 / 3 / 25.4, 390.0 / layout::CanvasH,
     OnPage(390.0 * layout::CanvasW / layout::CanvasH)},
    {"phone upright", 460.0 / 3 / 25.4, 390.0 / layout::CanvasW, OnPage(390)},
    {"tablet sideways", 326.0 / 2 / 25.4, 968.0 / layout::CanvasW, OnPage(968)},
    {"laptop of 166 dpi", 166 / 25.4, 1, plat::FingerInWindow(166)},
    {"display of 96 dpi that tells none", 96 / 25.4, 1,
     plat::FingerInWindow(0)},
};

// A lone butterfly rests well off the pane; a tap lands `mm` beside it to
// the right or below. Most of a child's taps stray less than 5 mm (twice
// the spread the game allows for), so those strike it; one 7 mm off is
// meant for somewhere else and is judged where it landed.
TEST(FingerReach, AChildsTapStrikesWithinFiveMillimetresOnEveryDevice) {
  FakeScope s;
  constexpr int Bx = 120, By = 300;
  struct Tap {
    double mm;
    bool strikes;
  };
  for (const Device& d : Devices) {
    for (const Tap t : {Tap{5.0, true}, Tap{7.0, false}}) {
      for (const bool below : {false, true}) {
        SCOPED_TRACE(::testing::Message() << d.name << ", " << t.mm << " mm "
                                          << (below ? "below" : "right"));
        for (auto& slot : Bflys) slot.reset();
        BflyCnt = 1;
        th::PutResting(0, 0, Bx, By);
        const int off =
            static_cast<int>(std::lround(t.mm * d.px_per_mm / d.px_per_game));
        const int x = below ? Bx : Bx + off, y = below ? By + off : By;
        ASSERT_FALSE(layout::OnGlass(x, y));
        const std::array<int, 2> aim =
            AimOfPress(x, y, d.finger.reach, d.finger.tie);
        EXPECT_EQ(aim, (t.strikes ? std::array{Bx, By} : std::array{x, y}));
      }
    }
  }
  for (auto& slot : Bflys) slot.reset();
  BflyCnt = 0;
}

// Two butterflies 8 mm apart: a tap 3 mm from one (5 from the other) is
// the nearer's; one 0.2 mm off the middle is either's, so neither's.
TEST(FingerReach, ATapNearlyMidwayBetweenTwoIsNeithers) {
  FakeScope s;
  constexpr int Ax = 100, Y = 500;
  for (const Device& d : Devices) {
    SCOPED_TRACE(d.name);
    const auto px = [&](double mm) {
      return static_cast<int>(std::lround(mm * d.px_per_mm / d.px_per_game));
    };
    for (auto& slot : Bflys) slot.reset();
    BflyCnt = 2;
    th::PutResting(0, 0, Ax, Y);
    th::PutResting(1, 1, Ax + px(8), Y);
    EXPECT_EQ(AimOfPress(Ax + px(3), Y, d.finger.reach, d.finger.tie),
              (std::array{Ax, Y}));
    const int mid = Ax + px(4.2);
    EXPECT_EQ(AimOfPress(mid, Y, d.finger.reach, d.finger.tie),
              (std::array{mid, Y}));
  }
  for (auto& slot : Bflys) slot.reset();
  BflyCnt = 0;
}

}  // namespace

// The background a frame starts with is drawn again only where the frame
// before drew over it, and the window shows the same as when it is drawn
// whole.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "assets.h"
#include "layout.h"
#include "platform/repaint.h"
#include "sdl_window.h"

namespace plat {
void PrintTo(const Rect& r, std::ostream* os) {
  *os << '{' << r.x << ", " << r.y << ", " << r.w << ", " << r.h << '}';
}
}  // namespace plat

namespace {

using plat::Rect;
using plat::Repaint;

TEST(Repaint, DrawsTheBaseOnlyWhereTheLastFrameCoveredIt) {
  const int cells[2] = {};  // two picture cells, told apart by address
  const int A = 0, B = 1;
  const Rect full{0, 0, 100, 80};
  struct Step {
    char op;  // b: a base of cell `cell` at `r`; t: touched `r`; f: forget
    Rect r;
    int cell = A;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;  // ends with the base whose parts are checked
    std::vector<Rect> want;
  };
  const Case cases[] = {
      {"the first base is drawn whole", {{'b', full}}, {full}},
      {"nothing drawn over it: nothing to draw",
       {{'b', full}, {'b', full}},
       {}},
      {"what was drawn over it, clipped to it",
       {{'b', full},
        {'t', {10, 10, 5, 5}},
        {'t', {90, 70, 20, 20}},
        {'t', {200, 0, 5, 5}},
        {'b', full}},
       {{10, 10, 5, 5}, {90, 70, 10, 10}}},
      {"only the last frame's drawings count",
       {{'b', full},
        {'t', {10, 10, 5, 5}},
        {'b', full},
        {'t', {1, 2, 3, 4}},
        {'b', full}},
       {{1, 2, 3, 4}}},
      {"moved (a shake): whole",
       {{'b', full}, {'b', {2, -3, 100, 80}}},
       {{2, -3, 100, 80}}},
      {"another picture: whole", {{'b', full}, {'b', full, B}}, {full}},
      {"the canvas changed otherwise: whole",
       {{'b', full}, {'f', {}}, {'b', full}},
       {full}},
      {"covered as much as it is large: whole",
       {{'b', full},
        {'t', {0, 0, 100, 40}},
        {'t', {0, 40, 100, 40}},
        {'b', full}},
       {full}},
  };
  for (const Case& c : cases) {
    Repaint repaint;
    std::vector<Rect> parts;
    for (const Step& s : c.steps) {
      if (s.op == 'b') parts = repaint.BaseParts({&cells[s.cell], s.r});
      if (s.op == 't') repaint.Touched(s.r);
      if (s.op == 'f') repaint.Forget();
    }
    EXPECT_EQ(parts, c.want) << c.what;
  }
}

// Frames of turned, mirrored and moving butterflies, text and the net over
// the background, each shown once with the background repainted in parts
// and once drawn afresh on a cleared canvas: the window must not differ.
TEST(Repaint, TheWindowShowsWhatAWholeRedrawShows) {
  WindowScope scope;
  ASSERT_TRUE(scope.p);
  plat::Platform& p = *scope.p;
  const plat::Image bg = p.LoadImage(assets::Path(assets::Pic::Background));
  const plat::Image bfly =
      p.LoadAnimImage(assets::Path(assets::Pic::Strip, 3), layout::CellW,
                      layout::CellH, 0, layout::CellCnt);
  const plat::Image net = p.LoadImage(assets::Path(assets::Pic::Net));
  ASSERT_TRUE(bg && bfly && net);
  p.MidHandle(bfly);
  p.MidHandle(net);
  auto frame = [&](int step) {
    const auto k = static_cast<float>(step);
    p.SetRotation(0);
    p.SetScale(1, 1);
    p.DrawImage(bg, 0, 0);
    for (int i = 0; i < 5; ++i) {
      const auto f = static_cast<float>(i);
      p.SetRotation(k * 37 + f * 50);
      p.SetScale(i % 2 ? -1.0f : 1.0f, 1);
      p.DrawImage(bfly, 100 + k * 13.5f + f * 90, 200 + f * 40 + k * 7.25f,
                  (step + i) % layout::CellCnt);
    }
    p.SetRotation(0);
    p.SetScale(1, 1);
    p.DrawText("Netz " + std::to_string(step), k * 5, 30);
    p.DrawImage(net, k * 11 + 0.5f, 300);
  };
  for (int k = 0; k < 12; ++k) {
    frame(k);
    p.Flip();
    const RgbImage shown = WindowPixels();
    p.Cls();
    frame(k);
    p.Flip();
    const RgbImage whole = WindowPixels();
    ASSERT_EQ(shown.w, plat::CanvasW);
    int wrong = 0;
    for (std::size_t i = 0; i < shown.rgb.size(); ++i)
      wrong += shown.rgb[i] != whole.rgb[i];
    EXPECT_EQ(wrong, 0) << "frame " << k;
  }
}

}  // namespace

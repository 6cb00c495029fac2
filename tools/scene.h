// The playfield's background, the net, the collection panel and the
// contact sheet for reviewing the art.
#pragma once

#include <vector>

#include "canvas.h"

namespace gen {

// The background is 8 pixels larger than the playfield each way because
// the game shakes it by up to 8 pixels.
constexpr int kBckgW = 808;
constexpr int kBckgH = 608;
// Glass: the open rectangle 252 < x < 552, 140 < y < 430.
constexpr int kGlassX0 = 252, kGlassX1 = 552;
constexpr int kGlassY0 = 140, kGlassY1 = 430;

Surface PaintBackground();
// 96 x 96, the hoop centred, the handle reaching down to the right.
Surface PaintNet();
// 63 x 600, a display case of ten rows.
Surface PaintPanel();
// Every strip with its icon beside it, one species a row.
Surface PaintContactSheet(const std::vector<Surface>& strips,
                          const std::vector<Surface>& icons);

}  // namespace gen

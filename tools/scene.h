// The playfield's background, the net, the collection panel and the
// contact sheet for reviewing the art.
#pragma once

#include <vector>

#include "canvas.h"
#include "layout.h"

namespace gen {

// The background is larger than the playfield each way by as much as the
// game shakes it.
constexpr int kBckgW = layout::FieldW + layout::ShakeMax;
constexpr int kBckgH = layout::FieldH + layout::ShakeMax;
// The glass fills exactly the pane the game treats as glass: the open
// rectangle between these edges.
constexpr int kGlassX0 = layout::GlassX0, kGlassX1 = layout::GlassX1;
constexpr int kGlassY0 = layout::GlassY0, kGlassY1 = layout::GlassY1;

Surface PaintBackground();
// 96 x 96, the hoop centred, the handle reaching down to the right.
Surface PaintNet();
// The panel strip, a display case of one row a target.
Surface PaintPanel();
// Every strip with its icon beside it, one species a row.
Surface PaintContactSheet(const std::vector<Surface>& strips,
                          const std::vector<Surface>& icons);

}  // namespace gen

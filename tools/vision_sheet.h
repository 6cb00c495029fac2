// The thirteen species and their badges as players of each kind of colour
// vision see them, side by side, for people to look at.
#pragma once

#include <vector>

#include "canvas.h"

namespace gen {

// One row a species; per vision (normal, protanopia, deuteranopia,
// tritanopia, left to right, each named above its column) the strip's
// first cell with the wings open and the badge, on the meadow's green.
Surface PaintVisionSheet(const std::vector<Surface>& strips,
                         const std::vector<Surface>& icons);

}  // namespace gen

// The drawing state every platform keeps alike, and where a picture's cell
// lands under it. A platform puts the pixels on its screen its own way.
#pragma once

#include <array>
#include <cstdint>

#include "platform/rect.h"

namespace plat {

struct DrawState {
  using Rgb = std::array<std::uint8_t, 3>;

  Rgb cls{0, 0, 0};          // what Cls fills the canvas with
  Rgb color{255, 255, 255};  // multiplies pictures and text
  float rot = 0;             // degrees clockwise, about the handle
  float sx = 1, sy = 1;      // scale about the handle

  // Colours are kept within 0..255.
  static Rgb Colour(int r, int g, int b);
  bool Tinted() const { return color != Rgb{255, 255, 255}; }
};

// A w x h cell drawn with its handle (hx, hy) on (x, y), under a state's
// scale and rotation. A negative scale mirrors the cell about its handle.
struct Placement {
  float x = 0, y = 0, w = 0, h = 0;  // the rectangle before turning
  float cx = 0, cy = 0;  // the point it turns about, from its top-left
  bool flip_x = false, flip_y = false;
  // At its own size, unturned, onto whole pixels: the cell's pixels land
  // unchanged, filtered or not.
  bool whole = false;
};
Placement Place(const DrawState& s, int w, int h, float hx, float hy, float x,
                float y);

// The whole pixels a placement, turned by `deg` about its handle (cx, cy),
// may touch; a whole one exactly its rectangle, any other one more all
// round for a filter's reach.
Rect Covered(const Placement& p, float deg);

}  // namespace plat

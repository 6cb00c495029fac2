// The pictures a platform holds, by the handles the game gets: each picture
// one or more cells of one size (the frames of an animated one), and its
// handle, the point of a cell that lands on the place it is drawn at. The
// cells themselves are the platform's own (textures, the page's canvases),
// named here by the numbers the platform gives them.
#pragma once

#include <optional>
#include <vector>

#include "platform/platform.h"

namespace plat {

// One cell to draw: the platform's number for it, its size and its handle.
struct CellToDraw {
  int cell = 0;
  int w = 0, h = 0;
  float hx = 0, hy = 0;
};

class PictureTable {
 public:
  // A new picture of w x h cells, its handle at the top-left corner; 0 (no
  // picture) when it has no cells.
  Image Add(std::vector<int> cells, int w, int h);
  // Cell `frame` of a picture; nothing for an unknown handle or a frame the
  // picture does not have.
  std::optional<CellToDraw> Cell(Image img, int frame) const;
  // Puts the picture's handle in the middle of its cells.
  void MidHandle(Image img);
  void Clear() { pictures_.clear(); }

 private:
  struct Picture {
    std::vector<int> cells;
    int w = 0, h = 0;
    float hx = 0, hy = 0;
  };
  // Where a handle's picture lies in the table; nothing for an unknown one.
  std::optional<std::size_t> Index(Image img) const;

  std::vector<Picture> pictures_;
};

}  // namespace plat

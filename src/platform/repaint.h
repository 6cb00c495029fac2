// What a frame must draw of its background. The canvas keeps its pixels
// between frames, and a frame of play starts by drawing the same opaque
// background at the same place as the frame before: under everything else
// the canvas still holds it, so it is needed again only where the last frame
// drew over it. On a processor-drawn screen this saves most of a frame's
// work; the pixels on screen stay the same.
#pragma once

#include <vector>

#include "platform/rect.h"

namespace plat {

class Repaint {
 public:
  // A frame's first drawing, when it may be a background: a whole picture
  // cell (named by any value that tells cells apart), opaque, drawn at its
  // own size, unturned, onto whole pixels.
  struct Base {
    const void* cell = nullptr;
    Rect dst;
    bool operator==(const Base&) const = default;
  };

  // The parts of `base` to draw now: only where the canvas no longer shows
  // it, when the frame before began with the same base; else all of it.
  std::vector<Rect> BaseParts(const Base& base);
  // Any other drawing, by the pixels it may touch.
  void Touched(const Rect& r) { over_.push_back(r); }
  // The canvas changed some other way (cleared, its texture lost, a first
  // drawing that is no base): the next base is drawn whole.
  void Forget() {
    known_ = false;
    over_.clear();
  }

 private:
  bool known_ = false;
  Base base_;
  std::vector<Rect> over_;
};

}  // namespace plat

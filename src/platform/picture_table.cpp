/*
 * Keeps pictures in a growing list and hands out one-based positions as handles, which Index
 * checks and turns back before any lookup.
 */
#include "platform/picture_table.h"

#include <utility>

namespace plat {

Image PictureTable::Add(std::vector<int> cells, int w, int h) {
  if (cells.empty()) return 0;
  pictures_.push_back({std::move(cells), w, h, 0, 0});
  // The size after the push is the new handle: the first picture gets 1, leaving 0 for none.
  return static_cast<Image>(pictures_.size());
}

std::optional<std::size_t> PictureTable::Index(Image img) const {
  if (img < 1 || static_cast<std::size_t>(img) > pictures_.size())
    return std::nullopt;
  return static_cast<std::size_t>(img) - 1;
}

std::optional<CellToDraw> PictureTable::Cell(Image img, int frame) const {
  const auto i = Index(img);
  if (!i || frame < 0) return std::nullopt;
  const Picture& pic = pictures_[*i];
  const auto f = static_cast<std::size_t>(frame);
  if (f >= pic.cells.size()) return std::nullopt;
  return CellToDraw{pic.cells[f], pic.w, pic.h, pic.hx, pic.hy};
}

void PictureTable::MidHandle(Image img) {
  if (const auto i = Index(img)) {
    Picture& pic = pictures_[*i];
    // An odd width keeps its half: 5 gives 2.5.
    pic.hx = static_cast<float>(pic.w) * 0.5f;
    pic.hy = static_cast<float>(pic.h) * 0.5f;
  }
}

}  // namespace plat

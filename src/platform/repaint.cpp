#include "platform/repaint.h"

namespace plat {

std::vector<Rect> Repaint::BaseParts(const Base& base) {
  const bool same = known_ && base == base_;
  std::vector<Rect> parts;
  long long area = 0;
  if (same) {
    for (const Rect& r : over_) {
      const Rect part = Intersect(r, base.dst);
      if (part.Empty()) continue;
      parts.push_back(part);
      area += part.Area();
    }
  }
  // Drawing it whole costs no more than drawing that much in pieces.
  if (!same || area >= base.dst.Area()) parts.assign(1, base.dst);
  known_ = true;
  base_ = base;
  over_.clear();
  return parts;
}

}  // namespace plat

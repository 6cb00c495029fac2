#include "platform/opaque.h"

namespace plat {

bool IsOpaque(const Pixels& px) {
  constexpr std::size_t Alpha = 3;  // R, G, B, A
  if (px.w <= 0 || px.h <= 0 || px.rgba.empty()) return false;
  for (std::size_t i = Alpha; i < px.rgba.size(); i += 4)
    if (px.rgba[i] != 255) return false;
  return true;
}

}  // namespace plat

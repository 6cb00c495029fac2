// Whether a decoded picture can be drawn without blending.
#pragma once

#include "platform/decode.h"

namespace plat {

// True when every pixel is fully opaque: drawn with blending off it leaves
// the same pixels on screen as blended, for less work. An empty picture is
// not opaque.
bool IsOpaque(const Pixels& px);

}  // namespace plat

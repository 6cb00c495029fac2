/*
 * Picks SDL's accelerated or software renderer from two strings: a recognised override wins, and
 * otherwise the GL renderer's name decides.
 */
#include "platform/sdl/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace plat {

bool IsSoftwareRasterizer(std::string_view gl_renderer) {
  std::string low(gl_renderer);
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) {
    return static_cast<char>(std::tolower(c));
  });
  // The classic swrast driver calls itself "Software Rasterizer".
  constexpr std::array<std::string_view, 4> Names = {
      "llvmpipe", "softpipe", "swrast", "software rasterizer"};
  return std::any_of(Names.begin(), Names.end(), [&](std::string_view n) {
    // A substring is enough, as in "llvmpipe (LLVM 15.0.6, 256 bits)".
    return low.find(n) != std::string::npos;
  });
}

std::optional<RendererKind> ForcedRenderer(const char* forced) {
  // Null becomes "", which matches neither name; the match is exact, so "Software" is ignored too.
  const std::string_view f = forced ? forced : "";
  if (f == "software") return RendererKind::Software;
  if (f == "accelerated") return RendererKind::Accelerated;
  return std::nullopt;
}

RendererKind ChooseRenderer(std::string_view gl_renderer, const char* forced) {
  if (const auto f = ForcedRenderer(forced)) return *f;
  // An empty name matches no rasterizer and gives Accelerated.
  return IsSoftwareRasterizer(gl_renderer) ? RendererKind::Software
                                           : RendererKind::Accelerated;
}

}  // namespace plat

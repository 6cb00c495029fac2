// Which of SDL's renderers the game draws with.
#pragma once

#include <optional>
#include <string_view>

namespace plat {

enum class RendererKind { Accelerated, Software };

// The environment variable that overrides the choice: "software" or
// "accelerated". Anything else leaves it to ChooseRenderer.
inline constexpr const char* RendererEnv = "WINGMERE_RENDERER";

// The renderer the override names, if it names one.
std::optional<RendererKind> ForcedRenderer(const char* forced);

// True for Mesa's rasterizers that draw OpenGL on the processor (llvmpipe,
// softpipe, swrast), told by the GL renderer string.
bool IsSoftwareRasterizer(std::string_view gl_renderer);

// The renderer to draw with, given the accelerated renderer's GL renderer
// string (empty when it is no OpenGL renderer) and the override (null when
// unset). OpenGL drawn on the processor costs several times SDL's own
// software renderer for our few flat pictures, so that is taken instead.
RendererKind ChooseRenderer(std::string_view gl_renderer, const char* forced);

}  // namespace plat

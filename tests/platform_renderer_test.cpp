// The renderer choice from the GL renderer string and the override.
#include <gtest/gtest.h>

#include "platform/sdl/renderer_choice.h"

using plat::ChooseRenderer;
using plat::RendererKind;

TEST(PlatformRenderer, SoftwareWhereOpenGLIsDrawnOnTheProcessor) {
  constexpr auto Sw = RendererKind::Software;
  constexpr auto Acc = RendererKind::Accelerated;
  struct Case {
    const char* gl;
    const char* forced;
    RendererKind want;
  };
  const Case cases[] = {
      // Mesa's rasterizers on the processor, as they name themselves.
      {"llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, Sw},
      {"softpipe", nullptr, Sw},
      {"Mesa DRI swrast", nullptr, Sw},
      {"Software Rasterizer", nullptr, Sw},
      {"LLVMPIPE", "", Sw},
      // Real GPUs, and renderers that are no OpenGL at all, stay.
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", nullptr,
       Acc},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", nullptr, Acc},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", nullptr, Acc},
      {"", nullptr, Acc},
      // The override wins either way; other values leave the choice be.
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", "software", Sw},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "accelerated", Acc},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "gpu", Sw},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", "Software!", Acc},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseRenderer(c.gl, c.forced), c.want)
        << c.gl << " / " << (c.forced ? c.forced : "(unset)");
}

// Which pictures may be drawn with blending off: only those without a
// single see-through pixel once masked.
#include <gtest/gtest.h>

#include <string>

#include "platform/decode.h"
#include "platform/opaque.h"
#include "platform/read_file.h"

using plat::Pixels;

namespace {

// A 2 x 2 opaque picture whose pixel `at` has alpha `a`.
Pixels TwoByTwo(std::size_t at, std::uint8_t a) {
  Pixels px{2, 2, std::vector<std::uint8_t>(16, 255)};
  px.rgba[4 * at + 3] = a;
  return px;
}

}  // namespace

TEST(PlatformOpaque, OneSeeThroughPixelKeepsBlendingOn) {
  struct Case {
    const char* what;
    Pixels px;
    bool opaque;
  };
  const Case cases[] = {
      {"all opaque", TwoByTwo(0, 255), true},
      {"first pixel clear", TwoByTwo(0, 0), false},
      {"last pixel clear", TwoByTwo(3, 0), false},
      {"last pixel nearly opaque", TwoByTwo(3, 254), false},
      {"colour channels never count", Pixels{1, 1, {0, 0, 0, 255}}, true},
      {"empty", Pixels{}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::IsOpaque(c.px), c.opaque) << c.what;
}

TEST(PlatformOpaque, DecodedPicturesAfterTheBlackMask) {
  struct Case {
    const char* file;
    bool opaque;
  };
  // An RGB picture without black stays opaque; one black pixel is masked
  // to a hole; alpha in the file counts as it is.
  const Case cases[] = {{"interlaced.png", true},
                        {"rgb16.png", false},
                        {"mask_rgb.png", false},
                        {"alpha_rgba.png", false}};
  for (const Case& c : cases) {
    const auto data = plat::ReadFile(std::string(FIXTURE_DIR) + "/" + c.file);
    ASSERT_TRUE(data) << c.file;
    const auto px = plat::DecodePng(data->data(), data->size());
    ASSERT_TRUE(px) << c.file;
    EXPECT_EQ(plat::IsOpaque(*px), c.opaque) << c.file;
  }
}

// The font atlas and where each glyph of a line of text goes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/glyphs.h"

namespace {

struct Placed {
  int glyph;
  float x, y;
};

std::vector<Placed> Lay(const char* text, float deg, float sx) {
  std::vector<Placed> out;
  plat::LayOutText(text, 50, 40, deg, sx, [&](int g, float x, float y) {
    out.push_back({g, x, y});
  });
  return out;
}

}  // namespace

TEST(PlatformText, AtlasIsWhereBitsAreSetAndClearElsewhere) {
  std::vector<plat::GlyphRows> font(97);
  font['A' - 32][0] = 0x81;   // leftmost and rightmost pixel of the top row
  font[127 - 32][15] = 0x40;  // second pixel of the bottom row of 127
  font[96][3] = 0x01;         // a 97th glyph starts a seventh atlas row
  const plat::Pixels px = plat::GlyphAtlas(font);
  ASSERT_EQ(px.w, 128);
  ASSERT_EQ(px.h, 112);
  auto alpha = [&](int x, int y) {
    return px.rgba[(std::size_t(y) * px.w + x) * 4 + 3];
  };
  int set = 0;
  for (int i = 0; i < px.w * px.h; ++i)
    set += px.rgba[std::size_t(i) * 4 + 3] != 0;
  EXPECT_EQ(set, 4);
  // 'A' is glyph 33: column 1, row 2 of the atlas.
  EXPECT_EQ(alpha(8, 32), 255);
  EXPECT_EQ(alpha(15, 32), 255);
  EXPECT_EQ(px.rgba[(std::size_t(32) * px.w + 8) * 4], 255);  // white
  // 127 is glyph 95: column 15, row 5.
  EXPECT_EQ(alpha(15 * 8 + 1, 5 * 16 + 15), 255);
  // Glyph 96: column 0, row 6.
  EXPECT_EQ(alpha(7, 6 * 16 + 3), 255);
}

TEST(PlatformText, GlyphsAdvanceEightUnitsAlongTheTurnedScaledAxis) {
  // \x01, ƀ (not in the font) and a lone Latin-1 byte are skipped, no gap.
  const auto flat = Lay("H\x01i\xc6\x80\xe4!", 0, 2);
  ASSERT_EQ(flat.size(), 3u);
  EXPECT_EQ(flat[0].glyph, 'H' - 32);
  EXPECT_EQ(flat[1].glyph, 'i' - 32);
  EXPECT_EQ(flat[2].glyph, '!' - 32);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(flat[i].x, static_cast<float>(50 + 16 * i));
    EXPECT_FLOAT_EQ(flat[i].y, 40);
  }
  // The umlauts and sharp s are drawn from their own glyphs; ƀ is not in
  // the font.
  const auto german = Lay("\xc3\xa4\xc6\x80\xc3\x9f\xc3\x96", 0, 1);
  ASSERT_EQ(german.size(), 3u);
  EXPECT_EQ(german[0].glyph, plat::GlyphOf(U'\u00e4'));
  EXPECT_EQ(german[1].glyph, plat::GlyphOf(U'\u00df'));
  EXPECT_EQ(german[2].glyph, plat::GlyphOf(U'\u00d6'));
  EXPECT_FLOAT_EQ(german[1].x, 58);
  EXPECT_GE(german[0].glyph, plat::FontAscii);
  // Turned 90 degrees clockwise the line runs down the screen.
  const auto down = Lay("ab", 90, 1);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_NEAR(down[1].x, 50, 1e-4);
  EXPECT_NEAR(down[1].y, 48, 1e-4);
}

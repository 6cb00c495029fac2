#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "platform/font8x16.h"

namespace {

const std::uint8_t* Glyph(int c) {
  return plat::Font8x16[c - plat::FontFirst];
}

bool RowsBlank(int c, int from, int to) {
  for (int r = from; r <= to; ++r)
    if (Glyph(c)[r] != 0) return false;
  return true;
}

TEST(Font, SpaceIsBlankAndEveryOtherPrintableHasInk) {
  EXPECT_TRUE(RowsBlank(' ', 0, plat::FontH - 1));
  for (int c = 33; c <= 126; ++c)
    EXPECT_FALSE(RowsBlank(c, 0, plat::FontH - 1)) << "'" << char(c) << "'";
}

TEST(Font, NoTwoGlyphsLookAlike) {
  for (int a = 33; a <= 127; ++a)
    for (int b = a + 1; b <= 127; ++b)
      EXPECT_NE(std::memcmp(Glyph(a), Glyph(b), plat::FontH), 0)
          << "'" << char(a) << "' and '" << char(b) << "'";
}

// Letters and digits sit on row 12; only a few glyphs reach below it, and
// nothing is drawn in the three rows above the capitals.
TEST(Font, GlyphsKeepToTheirLines) {
  const std::string below = "gjpqy,;_()[]{}|";
  const std::string x_height = "acemnorsuvwxz";
  for (int c = 33; c <= 126; ++c) {
    const char ch = char(c);
    SCOPED_TRACE(std::string("'") + ch + "'");
    EXPECT_TRUE(RowsBlank(c, 0, 2));
    EXPECT_EQ(RowsBlank(c, 13, 15), below.find(ch) == std::string::npos);
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      EXPECT_NE(Glyph(c)[12], 0);
      if (!std::islower(static_cast<unsigned char>(ch))) {
        EXPECT_NE(Glyph(c)[3], 0);
      }
    }
    if (x_height.find(ch) != std::string::npos) {
      EXPECT_TRUE(RowsBlank(c, 0, 5));
      EXPECT_NE(Glyph(c)[6], 0);
    }
  }
}

}  // namespace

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

namespace {

// FNV-1a over every row of codes 32..127 as drawn, so that no glyph of the
// printable range changes unnoticed.
std::uint64_t AsciiDigest() {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (int c = plat::FontFirst; c <= plat::FontLast; ++c)
    for (const std::uint8_t row :
         plat::AllGlyphs()[plat::GlyphOf(char32_t(c))]) {
      h ^= row;
      h *= 0x100000001b3u;
    }
  return h;
}

TEST(Font, PrintableGlyphsStayAsTheyWere) {
  EXPECT_EQ(AsciiDigest(), 0x981f94945d45df81u);
  for (int c = plat::FontFirst; c <= plat::FontLast; ++c)
    EXPECT_EQ(plat::GlyphOf(char32_t(c)), c - plat::FontFirst);
  for (const char32_t none : {U'\t', U'\u0151', U'\u00a0', U'\u20ac'})
    EXPECT_EQ(plat::GlyphOf(none), -1) << int(none);
}

// An umlaut is its plain letter with two dots in the blank rows above it:
// the capitals' dots above the capital line, the small letters' above the
// x-height.
TEST(Font, UmlautsAreTheirLettersWithTwoDotsAbove) {
  struct Case {
    char32_t code;
    char plain;
    int dots_row;
  };
  const Case cases[] = {{U'\u00c4', 'A', 1}, {U'\u00d6', 'O', 1},
                        {U'\u00dc', 'U', 1}, {U'\u00e4', 'a', 4},
                        {U'\u00f6', 'o', 4}, {U'\u00fc', 'u', 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.plain);
    const int g = plat::GlyphOf(k.code);
    ASSERT_GE(g, plat::FontAscii);
    const plat::GlyphRows& rows = plat::AllGlyphs()[g];
    for (int r = 0; r < plat::FontH; ++r) {
      const std::uint8_t plain = Glyph(k.plain)[r];
      if (r == k.dots_row) {
        EXPECT_EQ(plain, 0);
        EXPECT_EQ(rows[r], 0x24);  // ..#..#..
      } else {
        EXPECT_EQ(rows[r], plain) << "row " << r;
      }
    }
    // A blank row parts the dots from the letter.
    EXPECT_EQ(rows[k.dots_row + 1], 0);
  }
}

TEST(Font, SharpSStandsOnTheBaselineLikeNoOtherGlyph) {
  const int g = plat::GlyphOf(U'\u00df');
  ASSERT_GE(g, plat::FontAscii);
  const plat::GlyphRows& ss = plat::AllGlyphs()[g];
  for (int r : {0, 1, 2, 13, 14, 15}) EXPECT_EQ(ss[r], 0) << "row " << r;
  EXPECT_NE(ss[3], 0);
  EXPECT_NE(ss[12], 0);
  for (int other = 0; other < plat::FontGlyphs; ++other) {
    if (other != g) {
      EXPECT_NE(plat::AllGlyphs()[other], ss) << other;
    }
  }
}

}  // namespace

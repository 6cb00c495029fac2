#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font8x16.h"
#include "platform/utf8.h"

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

// The same over Ä Ö Ü ä ö ü ß, glyphs 96..102 since they came: German text
// draws as it always has.
std::uint64_t GermanDigest() {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const char32_t c :
       std::u32string_view(U"\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df")) {
    const int g = plat::GlyphOf(c);
    h ^= std::uint64_t(g);
    h *= 0x100000001b3u;
    for (const std::uint8_t row : plat::AllGlyphs()[std::size_t(g)]) {
      h ^= row;
      h *= 0x100000001b3u;
    }
  }
  return h;
}

TEST(Font, PrintableGlyphsStayAsTheyWere) {
  EXPECT_EQ(AsciiDigest(), 0x981f94945d45df81u);
  EXPECT_EQ(GermanDigest(), 0xfeedb7681520d6a6u);
  for (int c = plat::FontFirst; c <= plat::FontLast; ++c)
    EXPECT_EQ(plat::GlyphOf(char32_t(c)), c - plat::FontFirst);
  for (const char32_t none : {U'\t', U'\u0180', U'\u2028', U'\u20ac'})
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

namespace {

const plat::GlyphRows& Rows(char32_t code) {
  return plat::AllGlyphs()[std::size_t(plat::GlyphOf(code))];
}

int TopInk(const plat::GlyphRows& g) {
  int r = 0;
  while (r < plat::FontH && g[r] == 0) ++r;
  return r;
}

std::string Hex(char32_t c) {
  char s[16];
  std::snprintf(s, sizeof s, "U+%04X", unsigned(c));
  return s;
}

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  plat::ForEachCodePoint(utf8, [&](int cp) { out += char32_t(cp); });
  return out;
}

// Each language's letters beyond ASCII, both cases, and the signs its
// typography asks for (quotation marks, the French no-break spaces, the
// Greek question mark and upper stop, the Catalan middle dot).
TEST(Font, DrawsEveryLetterOfEveryLanguage) {
  struct Alphabet {
    const char* code;
    const char* letters;
  };
  const Alphabet alphabets[] = {
      {"de", "ÄÖÜäöüß„“–"},
      {"en", "“”‘’–…"},
      {"fr", "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸàâæçéèêëîïôœùûüÿ«»\u00a0\u202f"},
      {"it", "ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú«»“”"},
      {"es", "ÁÉÍÑÓÚÜáéíñóúü¡¿«»“”"},
      {"pl", "ĄĆĘŁŃÓŚŹŻąćęłńóśźż„”«»"},
      {"nl", "ÁÉÍÓÚÄËÏÖÜáéíóúäëïöü‘’“”"},
      {"cs", "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž„“‚‘"},
      {"pt", "ÀÁÂÃÇÉÊÍÓÔÕÚàáâãçéêíóôõú«»“”"},
      {"sv", "ÅÄÖÉåäöé”’"},
      {"da", "ÆØÅÉæøåé»«„“"},
      {"nb", "ÆØÅÉÈÊÓÒÔæøåéèêóòô«»"},
      {"fi", "ÄÖÅŠŽäöåšž”’"},
      {"et", "ÄÖÕÜŠŽäöõüšž„“"},
      {"lv", "ĀČĒĢĪĶĻŅŠŪŽāčēģīķļņšūž«»„“"},
      {"lt", "ĄČĘĖĮŠŲŪŽąčęėįšųūž„“"},
      {"hu", "ÁÉÍÓÖŐÚÜŰáéíóöőúüű„”»«"},
      {"ro", "ĂÂÎȘȚăâîșț„”«»"},
      {"sk", "ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽáäčďéíĺľňóôŕšťúýž„“"},
      {"sl", "ČŠŽčšž„“»«"},
      {"hr", "ČĆĐŠŽčćđšž„”»«"},
      {"sr",
       "АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ"
       "абвгдђежзијклљмнњопрстћуфхцчџш„“"},
      {"sr@latin", "ČĆĐŠŽčćđšž„“"},
      {"bg",
       "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ"
       "абвгдежзийклмнопрстуфхцчшщъьюя„“"},
      {"uk",
       "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ"
       "абвгґдеєжзиіїйклмнопрстуфхцчшщьюя’«»"},
      {"ru",
       "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
       "абвгдеёжзийклмнопрстуфхцчшщъыьэюя«»„“"},
      {"el",
       "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏΪΫ"
       "αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώϊϋΐΰ\u037e\u0387«»"},
      {"tr", "ÇĞİÖŞÜÂÎÛçğıöşüâîû“”"},
      {"ga", "ÁÉÍÓÚáéíóú“”‘’"},
      {"mt", "ĊĠĦŻÀÈÌÒÙÎċġħżàèìòùî“”"},
      {"ca", "ÀÉÈÍÏÒÓÚÜÇàéèíïòóúüç·«»“”"},
  };
  for (const Alphabet& a : alphabets)
    for (const char32_t c : CodePoints(a.letters))
      EXPECT_GE(plat::GlyphOf(c), 0) << a.code << " " << Hex(c);
}

// The header's promise: every letter of Latin-1 and Latin Extended-A.
TEST(Font, DrawsEveryLetterOfLatin1AndLatinExtendedA) {
  for (char32_t c = 0xC0; c <= 0x17F; ++c)
    if (c != 0xD7 && c != 0xF7) {  // × ÷
      EXPECT_GE(plat::GlyphOf(c), 0) << Hex(c);
    }
}

// Every glyph has one code point of its own, and every code point one
// glyph; an alias is drawn as its letter.
TEST(Font, EveryGlyphHasOneCodePointOfItsOwn) {
  std::set<char32_t> aliases;
  for (const plat::FontAlias& a : plat::FontAliasTable) {
    EXPECT_TRUE(aliases.insert(a.code).second) << Hex(a.code);
    EXPECT_GE(plat::GlyphOf(a.drawn_as), 0) << Hex(a.code);
    EXPECT_EQ(plat::GlyphOf(a.code), plat::GlyphOf(a.drawn_as)) << Hex(a.code);
  }
  std::set<int> seen;
  for (char32_t c = 0; c < 0x10000; ++c)
    if (const int g = plat::GlyphOf(c); g >= 0 && !aliases.count(c)) {
      EXPECT_TRUE(seen.insert(g).second) << Hex(c);
    }
  EXPECT_EQ(int(seen.size()), plat::FontGlyphs);
}

// A Cyrillic or Greek letter shaped like a Latin one is drawn with that
// very glyph (a copy of its rows would be refused below), and so is one
// that comes out the same as another letter.
TEST(Font, LookAlikesAreDrawnAsTheLetterTheyLookLike) {
  const char* pairs[] = {
      "АA", "ВB", "ЕE", "КK", "МM", "НH", "ОO", "РP", "СC", "ТT", "ХX",
      "ІI", "ЈJ", "аa", "еe", "оo", "рp", "сc", "уy", "хx", "іi", "јj",
      "ΑA", "ΒB", "ΕE", "ΖZ", "ΗH", "ΙI", "ΚK", "ΜM", "ΝN", "ΟO", "ΡP",
      "ΤT", "ΥY", "ΧX", "οo", "νv", "ΓГ", "ΠП", "ΦФ", "κк", "ЁË", "ёë",
      "ЇÏ", "їï", "ΪÏ", "ΫŸ", "ћħ", "ĐÐ", "ĸк", ";;",
  };
  for (const char* p : pairs) {
    const std::u32string two = CodePoints(p);
    ASSERT_EQ(two.size(), 2u) << p;
    EXPECT_GE(plat::GlyphOf(two[1]), 0) << p;
    EXPECT_EQ(plat::GlyphOf(two[0]), plat::GlyphOf(two[1])) << p;
  }
}

// French sets a no-break space before ! ? : ; and inside « »: it takes a
// space's room and shows nothing.
TEST(Font, NoBreakSpacesAreSpaces) {
  for (const char32_t c : {U'\u00a0', U'\u202f'})
    EXPECT_EQ(plat::GlyphOf(c), plat::GlyphOf(U' ')) << Hex(c);
}

// The letters drawn by hand keep to the font's lines: capitals from row 3,
// small letters from row 6 (or an ascender's row 3 or 4), all standing on
// row 12 unless they reach below it, where only descenders go. So a small
// letter never comes out as tall as its capital.
TEST(Font, DrawnLettersKeepToTheirLines) {
  struct Lines {
    const char* letters;
    int top;     // the first row with ink
    bool below;  // reaches under the baseline
  };
  const Lines lines[] = {
      {"ÆÐØÞĦĲĿŦ"
       "БГЖЗИЛПУФЧШЪЫЬЭЮЯЄЉЊЋ"
       "ΔΘΛΞΣΨΩ",
       3, false},
      {"ŊДЦЩЏЂ", 3, true},
      {"Ґ", 1, false},
      {"æøı"
       "вгжзиклмнптчшъыьэюяєљњ"
       "αειπστυω",
       6, false},
      {"ŋдцщџγημρςχφ", 6, true},
      {"ðđħŀſŉбδθλ", 3, false},
      {"ŧґ", 4, false},
      {"þфђβζξ", 3, true},
      {"ĳψ", 4, true},
  };
  for (const Lines& l : lines)
    for (const char32_t c : CodePoints(l.letters)) {
      SCOPED_TRACE(Hex(c));
      ASSERT_GE(plat::GlyphOf(c), plat::FontAscii);
      const plat::GlyphRows& g = Rows(c);
      EXPECT_EQ(TopInk(g), l.top);
      EXPECT_NE(g[12], 0);
      int last = plat::FontH - 1;
      while (g[std::size_t(last)] == 0) --last;
      EXPECT_EQ(last > 12, l.below) << "last row " << last;
    }
}

// An accented letter is its plain letter, unchanged, and its mark in rows
// the plain letter leaves blank, ink in each of them: over a capital in
// rows 0..1, over a small letter in rows 3..4, a blank row between mark and
// letter; the ring, three rows, fills rows 0..2 over a capital; ogonek and
// cedilla hang from the baseline into rows 13..15, the comma below stands
// apart from it in rows 14..15. The plain letter may be one drawn by hand.
TEST(Font, AccentedLettersAreTheirLettersWithAMark) {
  struct Case {
    char32_t code;
    char32_t plain;
    int from, to;  // the mark's rows
  };
  const Case cases[] = {
      {U'\u00c9', U'E', 0, 1},      {U'\u00e9', U'e', 3, 4},
      {U'\u0160', U'S', 0, 1},      {U'\u0161', U's', 3, 4},
      {U'\u016e', U'U', 0, 2},      {U'\u016f', U'u', 2, 4},
      {U'\u00d1', U'N', 0, 1},      {U'\u00f1', U'n', 3, 4},
      {U'\u017b', U'Z', 1, 1},      {U'\u017c', U'z', 4, 4},
      {U'\u0125', U'h', 0, 1},      {U'\u0105', U'a', 13, 15},
      {U'\u00c7', U'C', 13, 15},    {U'\u0118', U'E', 13, 15},
      {U'\u0100', U'A', 1, 1},      {U'\u016b', U'u', 4, 4},
      {U'\u0102', U'A', 0, 1},      {U'\u011f', U'g', 3, 4},
      {U'\u0150', U'O', 0, 1},      {U'\u0171', U'u', 3, 4},
      {U'\u0218', U'S', 14, 15},    {U'\u021b', U't', 14, 15},
      {U'\u0146', U'n', 14, 15},    {U'\u0136', U'K', 14, 15},
      {U'\u0419', U'\u0418', 0, 1}, {U'\u0439', U'\u0438', 3, 4},
      {U'\u03cd', U'\u03c5', 3, 4}, {U'\u03b0', U'\u03c5', 3, 4},
      {U'\u03ce', U'\u03c9', 3, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(k.code));
    const plat::GlyphRows& rows = Rows(k.code);
    const plat::GlyphRows& plain = Rows(k.plain);
    for (int r = 0; r < plat::FontH; ++r) {
      if (r >= k.from && r <= k.to) {
        EXPECT_EQ(plain[r], 0) << "row " << r;
        EXPECT_NE(rows[r], 0) << "row " << r;
      } else {
        EXPECT_EQ(rows[r], plain[r]) << "row " << r;
      }
    }
  }
}

// Romanian's comma below is not Turkish's cedilla, nor is Hungarian's
// double acute the umlaut, the breve the caron, the tonos the acute.
TEST(Font, MarksThatLookAlikeStayApart) {
  const std::pair<char32_t, char32_t> pairs[] = {
      {U'\u0219', U'\u015f'}, {U'\u021b', U'\u0163'}, {U'\u0151', U'\u00f6'},
      {U'\u0171', U'\u00fc'}, {U'\u0115', U'\u011b'}, {U'\u03cc', U'\u00f3'},
  };
  for (const auto& [a, b] : pairs)
    EXPECT_NE(Rows(a), Rows(b)) << Hex(a) << " " << Hex(b);
  // The breve is rounder than the caron: wider at its top (ĕ, ě).
  auto span = [](std::uint8_t row) {
    return 8 - std::countl_zero(row) - std::countr_zero(row);
  };
  EXPECT_GT(span(Rows(U'\u0115')[3]), span(Rows(U'\u011b')[3]));
}

// Over i and j the mark takes the dot's place: í ì î ï ĩ ī ĭ are the
// dotless i with the very mark á à â ä ã ā ă have.
TEST(Font, MarksOverIReplaceTheDot) {
  const std::pair<char32_t, char32_t> pairs[] = {
      {U'\u00ed', U'\u00e1'}, {U'\u00ec', U'\u00e0'}, {U'\u00ee', U'\u00e2'},
      {U'\u00ef', U'\u00e4'}, {U'\u0129', U'\u00e3'}, {U'\u012b', U'\u0101'},
      {U'\u012d', U'\u0103'}};
  for (const auto& [i, a] : pairs) {
    SCOPED_TRACE(int(i));
    for (int r = 0; r < plat::FontH; ++r)
      EXPECT_EQ(Rows(i)[r], r < 6 ? Rows(a)[r] : Glyph('i')[r]) << "row " << r;
  }
  // The dotless i is the i without its dot.
  for (int r = 0; r < plat::FontH; ++r)
    EXPECT_EQ(Rows(U'\u0131')[r], r < 6 ? 0 : Glyph('i')[r]) << "row " << r;
  // Over j the mark stands on the stem, in the dot's column.
  EXPECT_EQ(Rows(U'\u0135')[4] & Glyph('j')[4], 0);
  EXPECT_EQ(Rows(U'\u0135')[3], 0x06);  // .....##.
}

// Over a Greek capital there is no room for the tonos: it stands at the
// capital's top left, a blank column from it, and the capital moves a
// column right.
TEST(Font, GreekCapitalsTakeTheTonosAtTheirLeft) {
  const std::pair<char32_t, char32_t> pairs[] = {
      {U'\u0386', U'A'},     {U'\u0388', U'E'}, {U'\u0389', U'H'},
      {U'\u038a', U'I'},     {U'\u038c', U'O'}, {U'\u038e', U'Y'},
      {U'\u038f', U'\u03a9'}};
  for (const auto& [code, plain] : pairs) {
    SCOPED_TRACE(Hex(code));
    const plat::GlyphRows& rows = Rows(code);
    int tonos = 0;
    for (int r = 0; r < plat::FontH; ++r) {
      const std::uint8_t moved = std::uint8_t(Rows(plain)[r] >> 1);
      const std::uint8_t mark = rows[r] & std::uint8_t(~moved);
      EXPECT_EQ(rows[r] & moved, moved) << "row " << r;
      if (mark == 0) continue;
      ++tonos;
      EXPECT_LE(r, 3) << "row " << r;
      EXPECT_EQ(mark & 0x3F, 0) << "row " << r;  // in columns 0..1
      EXPECT_EQ((mark >> 1) & moved, 0) << "row " << r;
    }
    EXPECT_GE(tonos, 2);
  }
}

// Every composed letter differs from its plain letter and keeps all of it
// (the dot of i and j aside): in each row the plain letter inks, it is the
// plain letter's row, the mark is elsewhere. A mark set beside a tall
// letter shares its rows, and makes it move when there is no room: ď a
// column left, the Greek capitals a column right of their tonos.
TEST(Font, MarksAddToTheirLettersAndKeepOffThem) {
  const std::u32string beside = CodePoints("ďľĽť");
  const std::u32string moved_right = CodePoints("ΆΈΉΊΌΎΏ");
  for (int i = 0; i < plat::FontComposed; ++i) {
    const plat::ComposedLetter k = plat::ComposedAt(i);
    SCOPED_TRACE(Hex(k.base) + " " + Hex(k.code));
    const int g = plat::GlyphOf(k.code);
    ASSERT_EQ(g, plat::FontAscii + plat::FontExtras + i);
    ASSERT_GE(plat::GlyphOf(k.base), 0);
    const plat::GlyphRows& rows = plat::AllGlyphs()[std::size_t(g)];
    plat::GlyphRows base = Rows(k.base);
    EXPECT_NE(rows, base);
    const bool right = moved_right.find(k.code) != std::u32string::npos;
    if (k.code == U'\u010f')  // ď
      for (std::uint8_t& row : base) row = std::uint8_t(row << 1);
    if (right)
      for (std::uint8_t& row : base) row = std::uint8_t(row >> 1);
    const bool apart = !right && beside.find(k.code) == std::u32string::npos;
    for (int r = 0; r < plat::FontH; ++r) {
      if ((k.base == U'i' || k.base == U'j') && r < 6) continue;  // the dot
      EXPECT_EQ(rows[r] & base[r], base[r]) << "row " << r;
      if (apart && base[r] != 0) {
        EXPECT_EQ(rows[r], base[r]) << "row " << r;
      }
    }
  }
}

TEST(Font, NoTwoGlyphsBeyondAsciiLookAlike) {
  const auto& all = plat::AllGlyphs();
  for (int a = plat::FontAscii; a < plat::FontGlyphs; ++a) {
    EXPECT_NE(TopInk(all[a]), plat::FontH) << a;  // none is blank
    for (int b = 1; b < a; ++b) EXPECT_NE(all[a], all[b]) << a << " " << b;
  }
}

// --- The catalogue: every text of every translation can be drawn. ---

struct PoText {
  int line;          // where its msgstr starts
  std::string text;  // UTF-8, escapes resolved
  // Shown by the game, or named by no reference: not one of the page's own
  // texts, the menu entry's or the metadata's, which other fonts draw.
  bool game = true;
};

// The msgstr texts of a PO file: each may go on over several "..." lines
// and has C escapes (\n, \", \\, \t). Obsolete entries (#~) are skipped.
std::vector<PoText> MsgStrs(const std::filesystem::path& file) {
  std::vector<PoText> out;
  std::ifstream in(file);
  std::string line;
  bool in_msgstr = false;
  std::string refs;  // the "#:" lines of the entry being read
  for (int n = 1; std::getline(in, line); ++n) {
    std::size_t q = line.find('"');
    const bool starts = line.rfind("msgstr", 0) == 0;
    if (line.rfind("#:", 0) == 0) refs += line;
    if (starts) {
      in_msgstr = true;
      out.push_back(
          {n, "", refs.empty() || refs.find("src/game/") != std::string::npos});
      refs.clear();
    } else if (line.empty() || line[0] != '"') {
      in_msgstr = false;
    }
    if (!in_msgstr || q == std::string::npos) continue;
    std::string& text = out.back().text;
    for (++q; q < line.size() && line[q] != '"'; ++q) {
      if (line[q] != '\\' || q + 1 == line.size()) {
        text += line[q];
        continue;
      }
      switch (const char e = line[++q]) {
        case 'n':
          text += '\n';
          break;
        case 't':
          text += '\t';
          break;
        default:
          text += e;  // \" \\ and the rest: the character itself
      }
    }
  }
  return out;
}

std::string Utf8(int cp) {
  std::string s;
  if (cp < 0x80) return s += char(cp);
  if (cp < 0x800) return (s += char(0xC0 | cp >> 6)) += char(0x80 | (cp & 63));
  if (cp < 0x10000)
    s += char(0xE0 | cp >> 12);
  else
    (s += char(0xF0 | cp >> 18)) += char(0x80 | (cp >> 12 & 63));
  return ((s += char(0x80 | (cp >> 6 & 63))) += char(0x80 | (cp & 63)));
}

std::vector<std::filesystem::path> PoFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(dir))
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().extension() == ".po") files.push_back(e.path());
  return files;
}

TEST(Font, PoReaderJoinsLinesAndResolvesEscapes) {
  const auto texts = MsgStrs(FIXTURE_DIR "/po/fixture.po");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text.rfind("Content-Type: text/plain; charset=UTF-8\n", 0),
            0u);
  EXPECT_EQ(texts[1].text, "Où êtes-vous ?\nLa « forêt » t'attend.");
  EXPECT_EQ(texts[2].text, "Żółw mówi: \"Cześć\" \\ Łódź");
  EXPECT_EQ(texts[2].line, 14);
  EXPECT_EQ(texts[3].text, "¿Qué?");
}

// Each msgstr that the game shows of every catalogue it is built with,
// those the build makes too (Serbian's Latin letters), and of the test's
// own fixture, uses only characters the font has; a line break is fine, the
// game breaks lines.
TEST(Font, EveryTranslatedTextCanBeDrawn) {
  auto files = PoFiles(WINGMERE_PO_DIR);
  for (const auto& f : PoFiles(FIXTURE_DIR "/po")) files.push_back(f);
  ASSERT_FALSE(files.empty());
  for (const auto& file : files)
    for (const PoText& t : MsgStrs(file)) {
      if (!t.game) continue;
      std::size_t bytes = 0;
      plat::ForEachCodePoint(t.text, [&](int cp) {
        bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        if (cp == '\n' || plat::GlyphOf(char32_t(cp)) >= 0) return;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(cp));
        ADD_FAILURE() << file.string() << ":" << t.line << ": the font lacks "
                      << code << " '" << Utf8(cp) << "' in \"" << t.text
                      << "\"";
      });
      EXPECT_EQ(bytes, t.text.size())
          << file.string() << ":" << t.line << ": not UTF-8: " << t.text;
    }
}

}  // namespace

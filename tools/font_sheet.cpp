// font_sheet FILE.png: every glyph of the built-in 8 x 16 font on one sheet,
// grouped by script, each enlarged above its code point, with lines of
// text at the game's own scale below, so that a letter that reads badly
// shows. A code point drawn as another's glyph (Cyrillic А as Latin A) is
// shown in blue.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.h"
#include "platform/font8x16.h"
#include "platform/glyphs.h"

namespace {

constexpr int kPad = 16;
constexpr int kZoom = 3;      // a glyph of the grid, enlarged
constexpr int kTextZoom = 2;  // the lines of text: the game's scale
constexpr int kColumns = 24;
constexpr int kCellW = plat::FontW * kZoom + 16;
constexpr int kCellH = plat::FontH * kZoom + plat::FontH + 8;
constexpr int kTitleH = plat::FontH + 8;
constexpr int kLineH = plat::FontH * kTextZoom + 4;
// The font's lines, from the top of a glyph: capitals, x-height, baseline.
constexpr int kGuides[] = {3, 6, 13};

constexpr gen::Rgb kPaper = {1.0, 1.0, 0.97};
constexpr gen::Rgb kInk = {0.08, 0.08, 0.1};
constexpr gen::Rgb kAliasInk = {0.1, 0.3, 0.75};
constexpr gen::Rgb kGuide = {0.85, 0.82, 0.72};
constexpr gen::Rgb kLabel = {0.45, 0.42, 0.38};

struct Script {
  const char* name;
  char32_t first, last;
};
// Every code point the font has falls in one of these.
constexpr Script kScripts[] = {
    {"ASCII", 0x20, 0x7F},
    {"Latin-1", 0x80, 0xFF},
    {"Latin Extended", 0x100, 0x24F},
    {"Greek", 0x370, 0x3FF},
    {"Cyrillic", 0x400, 0x4FF},
    {"Signs", 0x250, 0x36F},
    {"Signs", 0x2000, 0x206F},
};

// Lines of text in every script, drawn as the game draws them.
constexpr const char* kSamples[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
    "ÆÐØÞ æðøþ ĐđĦħıİ ĀāĂăŐőŰű ȘșȚț ĢģĶķĻļŅņ ĊċĠġŻż Łł",
    "„Øresund“ » Þór « Ħamrun · Đakovo – Ştefan — Șiret ’l…",
    "АБВГҐДЂЕЁЄЖЗИІЇЙЈКЛЉМНЊОПРСТЋУФХЦЧЏШЩЪЫЬЭЮЯ",
    "абвгґдђеёєжзиіїйјклљмнњопрстћуфхцчџшщъыьэюя",
    "Лови бабочку сачком! Її ґудзик. Ђурђевак, Љиљана, Џеп.",
    "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ ΆΈΉΊΌΎΏ ΪΫ",
    "αβγδεζηθικλμνξοπρσςτυφχψω άέήίόύώ ϊϋΐΰ",
    "Πιάσε την πεταλούδα με την απόχη; Ναι· ευχαριστώ.",
};

void Glyph(cairo_t* cr, int g, int x, int y, int zoom) {
  const plat::GlyphRows& rows = plat::AllGlyphs()[static_cast<std::size_t>(g)];
  for (int r = 0; r < plat::FontH; ++r)
    for (int bit = 0; bit < plat::FontW; ++bit)
      if (rows[static_cast<std::size_t>(r)] & (0x80 >> bit))
        cairo_rectangle(cr, x + bit * zoom, y + r * zoom, zoom, zoom);
}

void Text(cairo_t* cr, std::string_view text, int x, int y, int zoom,
          gen::Rgb ink) {
  cairo_new_path(cr);
  plat::LayOutText(text, static_cast<float>(x), static_cast<float>(y), 0.0f,
                   static_cast<float>(zoom), [&](int g, float gx, float gy) {
                     Glyph(cr, g, static_cast<int>(gx), static_cast<int>(gy),
                           zoom);
                   });
  gen::SetRgb(cr, ink);
  cairo_fill(cr);
}

struct Entry {
  char32_t code;
  int glyph;
  bool alias;  // drawn with a glyph that is another code point's own
};

// The code points of one script the font can draw, in order.
std::vector<Entry> Entries(const Script& s) {
  std::vector<Entry> out;
  for (char32_t c = s.first; c <= s.last; ++c) {
    const int g = plat::GlyphOf(c);
    if (g < 0) continue;
    bool alias = false;
    for (const plat::FontAlias& a : plat::FontAliasTable)
      alias = alias || a.code == c;
    out.push_back({c, g, alias});
  }
  return out;
}

int Rows(int n) {
  return (n + kColumns - 1) / kColumns;
}

void Cell(cairo_t* cr, const Entry& e, int x, int y) {
  const int w = plat::FontW * kZoom, gx = x + (kCellW - w) / 2;
  for (const int row : kGuides) {
    cairo_rectangle(cr, gx - 2, y + row * kZoom, w + 4, 1);
  }
  gen::SetRgb(cr, kGuide);
  cairo_fill(cr);
  cairo_new_path(cr);
  Glyph(cr, e.glyph, gx, y, kZoom);
  gen::SetRgb(cr, e.alias ? kAliasInk : kInk);
  cairo_fill(cr);
  char code[8];
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(e.code));
  Text(cr, code, x + (kCellW - 4 * plat::FontW) / 2,
       y + plat::FontH * kZoom + 4, 1, e.alias ? kAliasInk : kLabel);
}

struct Group {
  const char* name;
  std::vector<Entry> entries;
};

gen::Surface Paint() {
  std::vector<Group> groups;
  for (const Script& s : kScripts) {
    std::vector<Entry> entries = Entries(s);
    if (!groups.empty() && std::string_view(groups.back().name) == s.name)
      groups.back().entries.insert(groups.back().entries.end(), entries.begin(),
                                   entries.end());
    else
      groups.push_back({s.name, std::move(entries)});
  }
  int h = kPad;
  for (const Group& g : groups)
    h += kTitleH + Rows(static_cast<int>(g.entries.size())) * kCellH;
  h += kTitleH + static_cast<int>(std::size(kSamples)) * kLineH + kPad;
  const int w = 2 * kPad + kColumns * kCellW;
  gen::Surface s = gen::NewSurface(w, h);
  gen::Context c = gen::NewContext(s);
  cairo_t* cr = c.get();
  cairo_rectangle(cr, 0, 0, w, h);
  gen::SetRgb(cr, kPaper);
  cairo_fill(cr);
  int y = kPad;
  for (const Group& g : groups) {
    Text(cr, g.name, kPad, y, 1, kInk);
    y += kTitleH;
    for (std::size_t k = 0; k < g.entries.size(); ++k)
      Cell(cr, g.entries[k], kPad + static_cast<int>(k % kColumns) * kCellW,
           y + static_cast<int>(k / kColumns) * kCellH);
    y += Rows(static_cast<int>(g.entries.size())) * kCellH;
  }
  Text(cr, "As the game draws them:", kPad, y, 1, kInk);
  y += kTitleH;
  for (const char* line : kSamples) {
    Text(cr, line, kPad, y, kTextZoom, kInk);
    y += kLineH;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: font_sheet FILE.png\n");
    return 2;
  }
  const std::vector<std::uint8_t> png = gen::PngBytes(Paint());
  std::ofstream f(argv[1], std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()),
          static_cast<std::streamsize>(png.size()));
  if (!f) {
    std::fprintf(stderr, "font_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

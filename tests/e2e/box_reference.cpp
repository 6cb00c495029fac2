// Paints the in-window message box for a text as the game window must show
// it, for the end-to-end tests to compare a screenshot against, and tells
// them the game's box texts, so that they copy none.
// Usage: box_reference TEXT_FILE notice|confirm OUT.ppm [LANG]
//   writes the box's frame (its buttons in LANG, German by default) as a
//   binary PPM and prints its place on the canvas as an ImageMagick
//   geometry, WxH+X+Y;
//        box_reference --text LANG N
//   prints the click's message N (MsgTexts) in LANG.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "box_pixels.h"
#include "game/game.h"
#include "game/language.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--text" && argc == 4 && FindLanguage(argv[2])) {
    const int n = std::atoi(argv[3]);
    if (n < 0 || n >= static_cast<int>(std::size(MsgTexts))) return 2;
    std::fputs(TrIn(argv[2], MsgTexts[n]), stdout);
    return 0;
  }
  if (argc != 4 && argc != 5) {
    std::fputs(
        "usage: box_reference TEXT_FILE notice|confirm OUT.ppm [LANG]\n"
        "       box_reference --text LANG N\n",
        stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "box_reference: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)),
                         std::istreambuf_iterator<char>());
  const plat::MessageBox box(text, std::string(argv[2]) == "confirm",
                             GameBoxLook(argc == 5 ? argv[4] : ""));
  const RgbImage img = RenderBoxFrame(box);
  std::ofstream out(argv[3], std::ios::binary);
  out << "P6\n" << img.w << ' ' << img.h << "\n255\n";
  out.write(reinterpret_cast<const char*>(img.rgb.data()),
            static_cast<std::streamsize>(img.rgb.size()));
  if (!out) {
    std::fprintf(stderr, "box_reference: cannot write %s\n", argv[3]);
    return 1;
  }
  const plat::Rect f = box.Layout().frame;
  std::printf("%dx%d+%d+%d\n", f.w, f.h, f.x, f.y);
  return 0;
}

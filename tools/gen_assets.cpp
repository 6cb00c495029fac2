// gen_assets OUTDIR [--contact-sheet FILE.png] [--vision-sheet FILE.png]
//            [--web WEBDIR]
//
// Paints every picture of the game into OUTDIR/img and synthesises every
// sound into OUTDIR/snd; with --web, also what only the web page takes. The
// output depends on nothing but this code: fixed seeds, no clock, no locale,
// one thread.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app_icon.h"
#include "butterflies.h"
#include "scene.h"
#include "sound.h"
#include "vision_sheet.h"
#include "web_assets.h"

namespace {

void WriteFile(const std::filesystem::path& path,
               const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()),
          static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

int Run(int argc, char** argv) {
  std::string out_dir, sheet_path, vision_path, web_dir;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--contact-sheet" && i + 1 < argc)
      sheet_path = argv[++i];
    else if (arg == "--vision-sheet" && i + 1 < argc)
      vision_path = argv[++i];
    else if (arg == "--web" && i + 1 < argc)
      web_dir = argv[++i];
    else if (out_dir.empty() && arg.rfind("--", 0) != 0)
      out_dir = arg;
    else
      out_dir.clear(), i = argc;
  }
  if (out_dir.empty()) {
    std::fprintf(stderr,
                 "usage: gen_assets OUTDIR [--contact-sheet FILE.png] "
                 "[--vision-sheet FILE.png] [--web WEBDIR]\n");
    return 2;
  }
  const std::filesystem::path img = std::filesystem::path(out_dir) / "img";
  const std::filesystem::path snd = std::filesystem::path(out_dir) / "snd";
  std::filesystem::create_directories(img);
  std::filesystem::create_directories(snd);

  std::vector<gen::Surface> strips, icons;
  // The pictures the game draws, by the paths it asks for.
  std::vector<std::string> drawn = {"img/Bckg.png", "img/Net.png",
                                    "img/Col_Ugrd.png"};
  for (int n = 0; n < gen::kSpecies; ++n) {
    drawn.push_back("img/" + std::to_string(n) + ".png");
    drawn.push_back("img/t" + std::to_string(n) + ".png");
    strips.push_back(gen::PaintStrip(n));
    icons.push_back(gen::PaintIcon(n));
    WriteFile(img / (std::to_string(n) + ".png"), gen::PngBytes(strips[n]));
    WriteFile(img / ("t" + std::to_string(n) + ".png"),
              gen::PngBytes(icons[n]));
  }
  WriteFile(img / "Bckg.png", gen::PngBytes(gen::PaintBackground()));
  WriteFile(img / "Net.png", gen::PngBytes(gen::PaintNet()));
  WriteFile(img / "Col_Ugrd.png", gen::PngBytes(gen::PaintPanel()));
  // The window's icon, and the icon set the desktop's menus take.
  WriteFile(img / "Icon.png", gen::PngBytes(gen::PaintAppIcon(64)));
  gen::WriteAppIcons(out_dir);
  if (!sheet_path.empty())
    WriteFile(sheet_path, gen::PngBytes(gen::PaintContactSheet(strips, icons)));
  if (!vision_path.empty())
    WriteFile(vision_path, gen::PngBytes(gen::PaintVisionSheet(strips, icons)));

  const gen::Stereo music = gen::MakeMusic();
  WriteFile(snd / "Music.ogg", gen::EncodeOgg(music, 0x57321));
  WriteFile(snd / "Hit.ogg", gen::EncodeOgg(gen::MakeHit(), 0x57322));
  WriteFile(snd / "W_Hit.ogg", gen::EncodeOgg(gen::MakeWallHit(), 0x57323));
  WriteFile(snd / "Catched.ogg", gen::EncodeOgg(gen::MakeCatch(), 0x57324));
  WriteFile(snd / "Double.ogg", gen::EncodeOgg(gen::MakeDouble(), 0x57325));
  if (!web_dir.empty()) gen::WriteWebAssets(out_dir, web_dir, drawn, music);
  return 0;
}

}  // namespace

// For leak-checking builds: cairo's SVG writer keeps two small blocks of
// its own that no call of ours can free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libcairo.so\n";
}

int main(int argc, char** argv) {
  int rc = 1;
  try {
    rc = Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_assets: %s\n", e.what());
  }
  // Lets leak checkers see only what is really lost.
  cairo_debug_reset_static_data();
  return rc;
}

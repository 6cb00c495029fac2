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
#include "assets.h"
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

// The PNG of `pic`, the species' strips and badges painted already.
std::vector<std::uint8_t> Png(const assets::Picture& pic,
                              const std::vector<gen::Surface>& strips,
                              const std::vector<gen::Surface>& icons) {
  switch (pic.role) {
    case assets::Pic::Background:
      return gen::PngBytes(gen::PaintBackground());
    case assets::Pic::Net:
      return gen::PngBytes(gen::PaintNet());
    case assets::Pic::Panel:
      return gen::PngBytes(gen::PaintPanel());
    case assets::Pic::Strip:
      return gen::PngBytes(strips.at(pic.species));
    case assets::Pic::Icon:
      return gen::PngBytes(icons.at(pic.species));
  }
  throw std::logic_error("a picture of no known role");
}

gen::Stereo MakeEffect(assets::Snd role) {
  switch (role) {
    case assets::Snd::Swish:
      return gen::MakeHit();
    case assets::Snd::Knock:
      return gen::MakeWallHit();
    case assets::Snd::Chime:
      return gen::MakeCatch();
    case assets::Snd::Buzz:
      return gen::MakeDouble();
    case assets::Snd::Music:
      break;
  }
  throw std::logic_error("not an effect");
}

// The sounds' Ogg serial numbers, one after another in the list's order.
constexpr int kFirstSerial = 0x57321;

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
  const std::filesystem::path out = out_dir;
  std::filesystem::create_directories(out / assets::PictureDir);
  std::filesystem::create_directories(out / assets::SoundDir);

  std::vector<gen::Surface> strips, icons;
  for (int n = 0; n < gen::kSpecies; ++n) {
    strips.push_back(gen::PaintStrip(n));
    icons.push_back(gen::PaintIcon(n));
  }
  for (const assets::Picture& pic : assets::Pictures())
    WriteFile(out / assets::Path(pic), Png(pic, strips, icons));
  // The window's icon, and the icon set the desktop's menus take.
  WriteFile(out / assets::WindowIcon, gen::PngBytes(gen::PaintAppIcon(64)));
  gen::WriteAppIcons(out_dir);
  if (!sheet_path.empty())
    WriteFile(sheet_path, gen::PngBytes(gen::PaintContactSheet(strips, icons)));
  if (!vision_path.empty())
    WriteFile(vision_path, gen::PngBytes(gen::PaintVisionSheet(strips, icons)));

  const gen::Stereo music = gen::MakeMusic();
  int serial = kFirstSerial;
  for (const assets::SoundFile& s : assets::Sounds)
    WriteFile(out / s.path,
              gen::EncodeOgg(
                  s.role == assets::Snd::Music ? music : MakeEffect(s.role),
                  serial++));
  if (!web_dir.empty()) gen::WriteWebAssets(out_dir, web_dir, music);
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

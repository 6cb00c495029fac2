#include "web_assets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>

#include "app_icon.h"
#include "assets.h"
#include "canvas.h"
#include "layout.h"
#include "platform/decode.h"
#include "platform/read_file.h"

namespace gen {

namespace {

// The atlas: at most this wide; a transparent gap between pictures, so
// that filtering at a picture's edge never reaches its neighbour.
constexpr int kAtlasW = 1024;
constexpr int kGap = 2;
// The maskable icon's art fills this much of its side, so that the
// butterfly's wing tips, which reach past its disc, stay within the circle
// every launcher's mask keeps (40 % of the side around the centre).
constexpr double kMaskableSafe = 0.68;

void Write(const std::filesystem::path& path, const void* data,
           std::size_t size) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!f) throw std::runtime_error("cannot write " + path.string());
}
void Write(const std::filesystem::path& path, const std::string& text) {
  Write(path, text.data(), text.size());
}
void Write(const std::filesystem::path& path,
           const std::vector<std::uint8_t>& bytes) {
  Write(path, bytes.data(), bytes.size());
}

// A piece of a picture in one of the atlases: the pixels at (px, py) of
// the picture, placed at (x, y) of its atlas.
struct Placed {
  std::string path;
  plat::Pixels px;
  int atlas = 0, px_x = 0, px_y = 0;
  int x = 0, y = 0;
};

// The page fetches the help screen's atlas first, then the other while the
// player reads: the help screen draws each species' first cell and its
// badge, nothing else.
constexpr int kHelpAtlas = 0, kPlayAtlas = 1;
constexpr const char* kAtlasNames[] = {"pictures-help", "pictures-play"};

plat::Pixels Crop(const plat::Pixels& from, int x, int y, int w, int h) {
  plat::Pixels out{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
  for (int r = 0; r < h; ++r)
    std::memcpy(&out.rgba[std::size_t(r) * w * 4],
                &from.rgba[(std::size_t(y + r) * from.w + x) * 4],
                std::size_t(w) * 4);
  return out;
}

// A picture's pieces: what the help screen draws of it goes into its atlas,
// the rest into play's.
void Split(const std::string& path, assets::HelpNeeds needs, plat::Pixels px,
           std::vector<Placed>& out) {
  if (needs == assets::HelpNeeds::Whole) {
    out.push_back({path, std::move(px), kHelpAtlas});
  } else if (needs == assets::HelpNeeds::FirstCell && px.w > layout::CellW) {
    out.push_back({path, Crop(px, 0, 0, layout::CellW, px.h), kHelpAtlas});
    out.push_back({path, Crop(px, layout::CellW, 0, px.w - layout::CellW, px.h),
                   kPlayAtlas, layout::CellW, 0});
  } else {
    out.push_back({path, std::move(px), kPlayAtlas});
  }
}

// Shelves, tallest pieces first; each goes on the first shelf with room.
int Pack(std::vector<Placed*>& order) {
  std::stable_sort(order.begin(), order.end(),
                   [](auto* a, auto* b) { return a->px.h > b->px.h; });
  struct Shelf {
    int y, h, x;
  };
  std::vector<Shelf> shelves;
  int height = 0;
  for (Placed* p : order) {
    auto fits = [&](const Shelf& s) {
      return p->px.h <= s.h && s.x + p->px.w <= kAtlasW;
    };
    auto s = std::find_if(shelves.begin(), shelves.end(), fits);
    if (s == shelves.end()) {
      if (p->px.w > kAtlasW) throw std::runtime_error(p->path + " too wide");
      shelves.push_back({height, p->px.h, 0});
      height += p->px.h + kGap;
      s = shelves.end() - 1;
    }
    p->x = s->x;
    p->y = s->y;
    s->x += p->px.w + kGap;
  }
  return height - kGap;
}

void WritePam(const std::filesystem::path& path,
              const std::vector<Placed*>& pieces, int h) {
  std::vector<std::uint8_t> rgba(std::size_t(kAtlasW) * h * 4, 0);
  for (const Placed* p : pieces)
    for (int y = 0; y < p->px.h; ++y)
      std::memcpy(&rgba[(std::size_t(p->y + y) * kAtlasW + p->x) * 4],
                  &p->px.rgba[std::size_t(y) * p->px.w * 4],
                  std::size_t(p->px.w) * 4);
  const std::string head =
      "P7\nWIDTH " + std::to_string(kAtlasW) + "\nHEIGHT " + std::to_string(h) +
      "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  std::vector<std::uint8_t> pam(head.begin(), head.end());
  pam.insert(pam.end(), rgba.begin(), rgba.end());
  Write(path, pam);
}

// pictures.json: the atlases' names, the one the help screen needs, and
// each picture's width, height and pieces, each [atlas, x, y in the atlas,
// x, y in the picture, w, h].
std::string Index(const std::vector<std::string>& pictures,
                  const std::vector<Placed>& all,
                  const std::map<std::string, std::pair<int, int>>& sizes) {
  std::string index = "{\"atlases\": [\"" + std::string(kAtlasNames[0]) +
                      "\", \"" + kAtlasNames[1] +
                      "\"],\n \"helpAtlas\": " + std::to_string(kHelpAtlas) +
                      ",\n \"pictures\": {";
  const auto n = [](int v) { return std::to_string(v); };
  for (const std::string& path : pictures) {
    const auto [w, h] = sizes.at(path);
    index += (index.back() == '{' ? "\n  \"" : ",\n  \"") + path + "\": [" +
             n(w) + ", " + n(h) + ", [";
    bool first = true;
    for (const Placed& p : all) {
      if (p.path != path) continue;
      index += (first ? "[" : ", [") + n(p.atlas) + ", " + n(p.x) + ", " +
               n(p.y) + ", " + n(p.px_x) + ", " + n(p.px_y) + ", " + n(p.px.w) +
               ", " + n(p.px.h) + "]";
      first = false;
    }
    index += "]]";
  }
  return index + "}}\n";
}

void WriteAtlases(const std::filesystem::path& out_dir,
                  const std::filesystem::path& web_dir) {
  std::vector<Placed> all;
  std::vector<std::string> pictures;
  std::map<std::string, std::pair<int, int>> sizes;
  for (const assets::Picture& pic : assets::Pictures()) {
    const std::string path = assets::Path(pic);
    pictures.push_back(path);
    const auto bytes = plat::ReadFile((out_dir / path).string());
    auto px =
        bytes ? plat::DecodePng(bytes->data(), bytes->size()) : std::nullopt;
    if (!px) throw std::runtime_error("cannot read " + path);
    sizes[path] = {px->w, px->h};
    Split(path, assets::ForHelp(pic.role), std::move(*px), all);
  }
  for (int a : {kHelpAtlas, kPlayAtlas}) {
    std::vector<Placed*> pieces;
    for (Placed& p : all)
      if (p.atlas == a) pieces.push_back(&p);
    const int h = Pack(pieces);
    WritePam(web_dir / (std::string(kAtlasNames[a]) + ".pam"), pieces, h);
  }
  Write(web_dir / "pictures.json", Index(pictures, all, sizes));
}

// The file's name without its folder.
std::string FileName(const char* path) {
  return std::filesystem::path(path).filename().string();
}

// Signal to noise of the decoded file against what was encoded, in dB.
double SnrDb(const Stereo& music, const std::vector<std::uint8_t>& ogg) {
  const auto pcm = plat::DecodeOgg(ogg.data(), ogg.size());
  if (!pcm || pcm->channels != 2) throw std::runtime_error("music undecodable");
  double sig = 0, err = 0;
  const std::size_t n = std::min(music.size(), pcm->samples.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const double l = music.l[i], r = music.r[i];
    const double dl = pcm->samples[2 * i] / 32768.0 - l;
    const double dr = pcm->samples[2 * i + 1] / 32768.0 - r;
    sig += l * l + r * r;
    err += dl * dl + dr * dr;
  }
  return 10 * std::log10(sig / std::max(err, 1e-30));
}

void WriteMusic(const std::filesystem::path& web_dir, const Stereo& music) {
  const auto ogg = EncodeOgg(music, 0x57321, kWebMusicQuality);
  Write(web_dir / FileName(assets::Path(assets::Snd::Music)), ogg);
  std::printf("web music: quality %.2f, %zu bytes, %.1f kbit/s, SNR %.1f dB\n",
              double(kWebMusicQuality), ogg.size(),
              double(ogg.size()) * 8 / 1000 / (double(music.size()) / kRate),
              SnrDb(music, ogg));
}

// sounds.json: the rate every sound is made at, how many are heard at
// once, the music's path, and each sound's path as the game asks for it
// with the file the page sends for it: the effects from the game's sound
// folder (SND/), the music made for the page from this folder (WEB/).
std::string SoundIndex() {
  const auto q = [](std::string_view s) {
    return "\"" + std::string(s) + "\"";
  };
  std::string out = "{\"sampleRate\": " + std::to_string(assets::SampleRate) +
                    ",\n \"voices\": " + std::to_string(assets::VoiceCnt) +
                    ",\n \"music\": " + q(assets::Path(assets::Snd::Music)) +
                    ",\n \"sounds\": {";
  for (const assets::SoundFile& s : assets::Sounds) {
    out +=
        (out.back() == '{' ? "\n  " : ",\n  ") + q(s.path) + ": " +
        q((s.role == assets::Snd::Music ? "WEB/" : "SND/") + FileName(s.path));
  }
  return out + "}}\n";
}

// The manifest's icons: the game's icon at 192 and 512 pixels, a maskable
// one whose sky fills the square and whose art stays in the middle, and
// the page's favicon.
void WriteIcons(const std::filesystem::path& web_dir) {
  for (int size : {192, 512})
    Write(web_dir / ("icon-" + std::to_string(size) + ".png"),
          PngBytes(PaintAppIcon(size)));
  Write(web_dir / "favicon.png", PngBytes(PaintAppIcon(32)));
  Write(web_dir / "icon-maskable-512.png",
        PngBytes(PaintMaskableIcon(512, kMaskableSafe)));
}

}  // namespace

void WriteWebAssets(const std::filesystem::path& out_dir,
                    const std::filesystem::path& web_dir, const Stereo& music) {
  std::filesystem::create_directories(web_dir);
  WriteAtlases(out_dir, web_dir);
  WriteMusic(web_dir, music);
  Write(web_dir / "sounds.json", SoundIndex());
  WriteIcons(web_dir);
}

}  // namespace gen

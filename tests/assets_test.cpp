// The generated pictures and sounds, decoded as the game decodes them:
// sizes and cells, the glass pane's exact rectangle, opaque pictures, the
// net's hoop, species that look different and icons that match them, species
// told apart in every kind of colour vision, sound
// lengths and levels, and output that is the same on every run.
#include "assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../tools/vision.h"
#include "layout.h"
#include "platform/decode.h"
#include "platform/read_file.h"

namespace {

using layout::CellCnt;
using layout::CellH;
using layout::CellW;
constexpr int kSpecies = layout::SpeciesCnt;

using assets::Pic;
using assets::Snd;

// A picture or a sound by its path under the build folder, as the game
// asks for it.
const plat::Pixels& Img(const std::string& name) {
  static std::map<std::string, plat::Pixels> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    auto data = plat::ReadFile(std::string(ASSET_DIR) + "/" + name);
    std::optional<plat::Pixels> px;
    if (data) px = plat::DecodePng(data->data(), data->size());
    EXPECT_TRUE(px) << name;
    it = cache.emplace(name, px ? *px : plat::Pixels{}).first;
  }
  return it->second;
}

const plat::Pcm& Sound(Snd role) {
  static std::map<Snd, plat::Pcm> cache;
  auto it = cache.find(role);
  if (it == cache.end()) {
    const std::string name = assets::Path(role);
    auto data = plat::ReadFile(std::string(ASSET_DIR) + "/" + name);
    std::optional<plat::Pcm> pcm;
    if (data) pcm = plat::DecodeOgg(data->data(), data->size());
    EXPECT_TRUE(pcm) << name;
    it = cache.emplace(role, pcm ? *pcm : plat::Pcm{}).first;
  }
  return it->second;
}

// RMS of both channels in dB below full scale.
double RmsDb(const plat::Pcm& pcm) {
  double sum = 0;
  for (const std::int16_t v : pcm.samples) sum += static_cast<double>(v) * v;
  const double n = static_cast<double>(pcm.samples.size());
  return 10 * std::log10(sum / (n > 0 ? n : 1) / (32768.0 * 32768.0) + 1e-30);
}

using Rgba = std::array<int, 4>;
Rgba At(const plat::Pixels& px, int x, int y) {
  const std::uint8_t* p =
      px.rgba.data() + (static_cast<std::size_t>(y) * px.w + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

std::string Strip(int n) {
  return assets::Path(Pic::Strip, n);
}
std::string Icon(int n) {
  return assets::Path(Pic::Icon, n);
}

// Colour histogram of the clearly opaque pixels: 4 levels a channel,
// normalised to sum 1.
using Hist = std::array<double, 64>;
Hist Histogram(const plat::Pixels& px) {
  Hist h{};
  double total = 0;
  for (int y = 0; y < px.h; ++y)
    for (int x = 0; x < px.w; ++x) {
      Rgba c = At(px, x, y);
      if (c[3] < 128) continue;
      h[(c[0] / 64) * 16 + (c[1] / 64) * 4 + c[2] / 64] += 1;
      total += 1;
    }
  for (double& v : h) v /= total > 0 ? total : 1;
  return h;
}
double Distance(const Hist& a, const Hist& b) {
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
  return d;
}

TEST(AssetPictures, SizesAndCells) {
  struct Case {
    std::string name;
    int w, h;
  };
  using namespace layout;
  // The background is larger each way by as much as the game shakes it.
  const Case cases[] = {
      {assets::Path(Pic::Background), FieldW + ShakeMax, FieldH + ShakeMax},
      {assets::Path(Pic::Panel), PanelW, CanvasH},
      {assets::Path(Pic::Net), 96, 96}};
  for (const Case& c : cases) {
    EXPECT_EQ(Img(c.name).w, c.w) << c.name;
    EXPECT_EQ(Img(c.name).h, c.h) << c.name;
  }
  for (int n = 0; n < kSpecies; ++n) {
    EXPECT_EQ(plat::CutCells(Img(Strip(n)), CellW, CellH, 0, CellCnt).size(),
              static_cast<std::size_t>(CellCnt))
        << n;
    // Icons fit the panel strip and a panel row.
    EXPECT_LE(Img(Icon(n)).w, PanelW) << n;
    EXPECT_LE(Img(Icon(n)).h, 26) << n;
    EXPECT_GE(Img(Icon(n)).w, 40) << n;
  }
}

TEST(AssetPictures, OpaquePicturesHaveNoHoles) {
  for (const Pic role : {Pic::Background, Pic::Panel}) {
    const std::string name = assets::Path(role);
    const auto& px = Img(name);
    int holes = 0, black = 0;
    for (int y = 0; y < px.h; ++y)
      for (int x = 0; x < px.w; ++x) {
        Rgba c = At(px, x, y);
        holes += c[3] != 255;
        black += c[0] == 0 && c[1] == 0 && c[2] == 0;
      }
    EXPECT_EQ(holes, 0) << name;
    EXPECT_EQ(black, 0) << name;
  }
}

TEST(AssetPictures, GlassFillsExactlyItsOpenRectangle) {
  // Glass is tinted blue; the frame around it is warm painted wood.
  const auto& px = Img(assets::Path(Pic::Background));
  auto glass = [&](int x, int y) {
    Rgba c = At(px, x, y);
    return c[2] > c[0] + 10;
  };
  using namespace layout;
  // Its edges are outside; a dozen pixels further out lies the frame.
  for (int y = GlassY0 + 1; y < GlassY1; ++y) {
    EXPECT_TRUE(glass(GlassX0 + 1, y) && glass(GlassX1 - 1, y))
        << "inside, y " << y;
    EXPECT_FALSE(glass(GlassX0, y) || glass(GlassX1, y)) << "outside, y " << y;
    EXPECT_FALSE(glass(GlassX0 - 12, y) || glass(GlassX1 + 13, y))
        << "frame, y " << y;
  }
  for (int x = GlassX0 + 1; x < GlassX1; ++x) {
    EXPECT_TRUE(glass(x, GlassY0 + 1) && glass(x, GlassY1 - 1))
        << "inside, x " << x;
    EXPECT_FALSE(glass(x, GlassY0) || glass(x, GlassY1)) << "outside, x " << x;
    EXPECT_FALSE(glass(x, GlassY0 - 12) || glass(x, GlassY1 + 12))
        << "frame, x " << x;
  }
}

TEST(AssetPictures, NetHoopIsCentredWithHandleToOneSide) {
  const auto& px = Img(assets::Path(Pic::Net));
  const int cx = px.w / 2, cy = px.h / 2;
  // Distance from the centre to the hoop's solid rim, along an axis.
  auto rim = [&](int dx, int dy) {
    for (int d = 1; d < px.w / 2; ++d)
      if (At(px, cx + dx * d, cy + dy * d)[3] > 200) return d;
    return -1;
  };
  const int left = rim(-1, 0), right = rim(1, 0), up = rim(0, -1),
            down = rim(0, 1);
  for (int r : {left, right, up, down}) {
    EXPECT_GE(r, 16);
    EXPECT_LE(r, 20);
  }
  EXPECT_LE(std::abs(left - right), 1);
  EXPECT_LE(std::abs(up - down), 1);
  // The mesh is see-through, and it is there.
  EXPECT_LT(At(px, cx, cy)[3], 160);
  int mesh = 0;
  for (int x = cx - 8; x <= cx + 8; ++x) mesh += At(px, x, cy)[3] > 20;
  EXPECT_GT(mesh, 3);
  // The handle leaves towards one corner only.
  int lower_right = 0, upper_left = 0;
  for (int y = 0; y < px.h; ++y)
    for (int x = 0; x < px.w; ++x) {
      if (std::hypot(x - cx, y - cy) < 24 || At(px, x, y)[3] < 128) continue;
      (x > cx && y > cy ? lower_right : upper_left) += 1;
    }
  EXPECT_GT(lower_right, 50);
  EXPECT_EQ(upper_left, 0);
}

TEST(AssetPictures, StripsFlapFromSpreadToNearlyClosed) {
  for (int n = 0; n < kSpecies; ++n) {
    const auto cells = plat::CutCells(Img(Strip(n)), CellW, CellH, 0, CellCnt);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(CellCnt));
    int prev_width = CellW + 1;
    int first_width = 0;
    for (int i = 0; i < CellCnt; ++i) {
      const auto& c = cells[i];
      int x0 = CellW, x1 = -1, asym = 0;
      for (int y = 0; y < CellH; ++y)
        for (int x = 0; x < CellW; ++x) {
          bool solid = At(c, x, y)[3] >= 128;
          // Width of the wings, below the antennae.
          if (solid && y >= 30) x0 = std::min(x0, x), x1 = std::max(x1, x);
          // The body is centred: the picture is mirror-symmetric about the
          // cell's middle line.
          asym += solid != (At(c, CellW - 1 - x, y)[3] >= 128);
        }
      const int width = x1 - x0 + 1;
      EXPECT_EQ(At(c, 0, 0)[3], 0) << n << "/" << i;
      EXPECT_EQ(At(c, CellW - 1, CellH - 1)[3], 0) << n << "/" << i;
      EXPECT_EQ(At(c, CellW / 2, CellH / 2)[3], 255)
          << "body, " << n << "/" << i;
      EXPECT_GT(x0, 0) << "wing cut at the cell's edge, " << n << "/" << i;
      EXPECT_LT(x1, CellW - 1)
          << "wing cut at the cell's edge, " << n << "/" << i;
      EXPECT_LT(asym, 60) << n << "/" << i;
      EXPECT_LE(width, prev_width) << n << "/" << i;
      prev_width = width;
      if (i == 0) first_width = width;
    }
    EXPECT_GE(first_width, 30) << n;
    EXPECT_LT(prev_width, first_width / 3) << "last cell nearly closed, " << n;
  }
}

TEST(AssetPictures, SpeciesDifferAndIconsMatchTheirSpecies) {
  std::vector<Hist> bfly, icon;
  for (int n = 0; n < kSpecies; ++n) {
    bfly.push_back(
        Histogram(plat::CutCells(Img(Strip(n)), CellW, CellH, 0, 1)[0]));
    icon.push_back(Histogram(Img(Icon(n))));
  }
  for (int a = 0; a < kSpecies; ++a)
    for (int b = a + 1; b < kSpecies; ++b)
      EXPECT_GT(Distance(bfly[a], bfly[b]), 0.5)
          << "species " << a << " and " << b << " look alike";
  for (int n = 0; n < kSpecies; ++n) {
    int best = -1;
    for (int s = 0; s < kSpecies; ++s)
      if (best < 0 ||
          Distance(icon[n], bfly[s]) < Distance(icon[n], bfly[best]))
        best = s;
    EXPECT_EQ(best, n) << "icon " << n << " looks most like species " << best;
  }
}

// How far apart two pictures of equal size look to one kind of vision: the
// mean CIELAB difference over the pixels opaque in both, each pixel opaque
// in only one of them counting as kOneSided.
constexpr int kOpaque = 128;
constexpr double kOneSided = 50;
using Seen = std::vector<std::optional<vision::Lab>>;
Seen SeenAs(const plat::Pixels& px, vision::Kind kind) {
  Seen seen(px.rgba.size() / 4);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const std::uint8_t* p = px.rgba.data() + i * 4;
    if (p[3] < kOpaque) continue;
    const vision::Rgb lin{vision::ToLinear(p[0]), vision::ToLinear(p[1]),
                          vision::ToLinear(p[2])};
    seen[i] = vision::ToLab(vision::Simulate(kind, lin));
  }
  return seen;
}
double Apart(const Seen& a, const Seen& b) {
  double sum = 0;
  int count = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (!a[i] && !b[i]) continue;
    sum += a[i] && b[i] ? vision::DeltaE(*a[i], *b[i]) : kOneSided;
    ++count;
  }
  return count > 0 ? sum / count : 0;
}

// Two pixels: an orange and an olive that a red-blind player confuses,
// then a pixel opaque in the second picture only. A blue and a grey teal
// make the same test of the blue-blind vision. Expected values were worked
// out apart from this code.
TEST(SpeciesApart, MeasureOnTwoPixelPictures) {
  auto picture = [](Rgba first, Rgba second) {
    plat::Pixels px;
    px.w = 2;
    px.h = 1;
    for (const Rgba& c : {first, second})
      for (int v : c) px.rgba.push_back(static_cast<std::uint8_t>(v));
    return px;
  };
  struct Case {
    Rgba a, b;
    std::array<double, 4> delta;  // normal, protan, deutan, tritan
  };
  const Case cases[] = {
      {{230, 120, 30, 255}, {110, 140, 40, 255}, {65.35, 5.47, 22.58, 73.70}},
      {{60, 90, 230, 255}, {100, 150, 150, 255}, {88.23, 69.78, 71.89, 19.92}},
  };
  for (const Case& c : cases)
    for (std::size_t k = 0; k < vision::kKinds.size(); ++k) {
      const vision::Kind kind = vision::kKinds[k];
      SCOPED_TRACE(vision::Name(kind));
      const auto a = SeenAs(picture(c.a, {0, 0, 0, 0}), kind);
      const auto b = SeenAs(picture(c.b, {0, 0, 0, 255}), kind);
      EXPECT_NEAR(Apart(a, a), 0, 1e-9);
      EXPECT_NEAR(Apart(a, b), (c.delta[k] + kOneSided) / 2, 0.02);
    }
}

// Every species must be told from every other at a glance, on a flying
// butterfly (its first cell, wings open) and on the panel's badge, by
// players of every kind of colour vision: the closest pair stays above a
// floor, and the median pair no more than 5 % below the pictures before
// the field marks were strengthened. Prints the figures as a table.
TEST(AssetPictures, EverySpeciesStandsApartInEveryVision) {
  struct Set {
    const char* name;
    std::string (*file)(int);
    double closest_goal;
    std::array<double, 4> median_before;  // normal, protan, deutan, tritan
  };
  const Set sets[] = {{"flying", Strip, 29, {50.5, 46.0, 46.8, 44.1}},
                      {"badges", Icon, 22, {40.4, 36.3, 37.3, 35.6}}};
  std::string table =
      "| pictures | vision | closest pair | its distance | median pair | "
      "closest / median |\n| --- | --- | --- | --- | --- | --- |\n";
  for (const Set& set : sets) {
    std::vector<plat::Pixels> pics;
    for (int n = 0; n < kSpecies; ++n) {
      const auto& px = Img(set.file(n));
      pics.push_back(set.file == Strip
                         ? plat::CutCells(px, CellW, CellH, 0, 1).at(0)
                         : px);
      ASSERT_EQ(pics[n].w, pics[0].w) << set.file(n);
      ASSERT_EQ(pics[n].h, pics[0].h) << set.file(n);
    }
    for (std::size_t k = 0; k < vision::kKinds.size(); ++k) {
      const vision::Kind kind = vision::kKinds[k];
      std::vector<Seen> seen;
      for (const auto& px : pics) seen.push_back(SeenAs(px, kind));
      struct Pair {
        double apart;
        int a, b;
      };
      std::vector<Pair> pairs;
      for (int a = 0; a < kSpecies; ++a)
        for (int b = a + 1; b < kSpecies; ++b)
          pairs.push_back({Apart(seen[a], seen[b]), a, b});
      std::sort(pairs.begin(), pairs.end(),
                [](const Pair& p, const Pair& q) { return p.apart < q.apart; });
      const std::size_t mid = pairs.size() / 2;
      const double median = pairs.size() % 2
                                ? pairs[mid].apart
                                : (pairs[mid - 1].apart + pairs[mid].apart) / 2;
      const Pair& c = pairs[0];
      char row[200];
      std::snprintf(row, sizeof row,
                    "| %s | %s | %d-%d (then %d-%d %.1f) | %.1f | %.1f | "
                    "%.2f |\n",
                    set.name, vision::Name(kind), c.a, c.b, pairs[1].a,
                    pairs[1].b, pairs[1].apart, c.apart, median,
                    c.apart / median);
      table += row;
      EXPECT_GE(c.apart, set.closest_goal)
          << set.name << ", " << vision::Name(kind) << ": species " << c.a
          << " and " << c.b << " look alike";
      EXPECT_GE(median, 0.95 * set.median_before[k])
          << set.name << ", " << vision::Name(kind) << ": median pair";
    }
  }
  std::printf("%s", table.c_str());
}

TEST(AssetSounds, LengthsAndLevels) {
  struct Case {
    Snd role;
    double min_s, max_s;
    bool effect;
  };
  const Case cases[] = {{Snd::Music, 60, 120, false},
                        {Snd::Swish, 0.2, 0.4, true},
                        {Snd::Knock, 0.4, 0.6, true},
                        {Snd::Chime, 0.6, 0.8, true},
                        {Snd::Buzz, 0.5, 0.7, true}};
  const int limit = static_cast<int>(32768 * std::pow(10.0, -1.0 / 20));
  for (const Case& c : cases) {
    SCOPED_TRACE(assets::Path(c.role));
    const auto& pcm = Sound(c.role);
    ASSERT_EQ(pcm.rate, assets::SampleRate);
    ASSERT_EQ(pcm.channels, 2);
    const std::size_t frames = pcm.samples.size() / 2;
    const double secs = static_cast<double>(frames) / pcm.rate;
    EXPECT_GE(secs, c.min_s);
    EXPECT_LE(secs, c.max_s);
    // Peak of the samples in [from, to) seconds.
    auto peak = [&](double from, double to) {
      int p = 0;
      auto a = static_cast<std::size_t>(from * pcm.rate) * 2;
      auto b = std::min(pcm.samples.size(),
                        static_cast<std::size_t>(to * pcm.rate) * 2);
      for (std::size_t i = a; i < b; ++i)
        p = std::max(p, std::abs(static_cast<int>(pcm.samples[i])));
      return p;
    };
    EXPECT_LT(peak(0, secs), limit) << "peak above -1 dBFS";
    EXPECT_GT(RmsDb(pcm), -30) << "far too quiet";
    // Ends in silence, so nothing clicks when it stops or starts again.
    EXPECT_LT(peak(secs - 0.01, secs), 150);
    if (c.effect) {
      EXPECT_GT(peak(0, 0.01), 1000) << "starts late";
    } else {
      // The tune starts softly from silence: no click when it loops.
      EXPECT_LT(peak(0, 0.002), 300);
      EXPECT_GT(peak(0, 1.0), 1000) << "starts late";
    }
  }
}

TEST(AssetSounds, EffectsPlayAlikeAndTheMusicSitsUnderThem) {
  // Loudness as RMS over the whole sound: a buzz and a chime of the same
  // peak differ by 10 dB and more.
  std::map<Snd, double> fx;
  for (const Snd role : {Snd::Swish, Snd::Knock, Snd::Chime, Snd::Buzz})
    fx[role] = RmsDb(Sound(role));
  double lo = 0, hi = -200, sum = 0;
  for (const auto& [name, db] : fx) {
    lo = std::min(lo, db);
    hi = std::max(hi, db);
    sum += db;
  }
  EXPECT_LE(hi - lo, 2.0) << "effects from " << lo << " to " << hi << " dB";
  const double music = RmsDb(Sound(Snd::Music));
  const double under = sum / static_cast<double>(fx.size()) - music;
  EXPECT_GE(under, 1.0) << "music at " << music << " dB";
  EXPECT_LE(under, 6.0) << "music at " << music << " dB";
}

// The desktop's icon at every size of the theme: square, round (corners
// clear), solid in the middle, and the window's own icon is one of them.
TEST(AssetPictures, AppIconAtEveryThemeSize) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const auto file = plat::ReadFile(std::string(ASSET_DIR) + "/icons/" +
                                     std::to_string(size) + ".png");
    ASSERT_TRUE(file);
    const auto px = plat::DecodePng(file->data(), file->size());
    ASSERT_TRUE(px);
    ASSERT_EQ(px->w, size);
    ASSERT_EQ(px->h, size);
    auto alpha = [&](int x, int y) {
      return px->rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(size - 1, size - 1), 0);
    EXPECT_EQ(alpha(size / 2, size / 2), 255);
  }
  EXPECT_EQ(plat::ReadFile(std::string(ASSET_DIR) + "/" + assets::WindowIcon),
            plat::ReadFile(std::string(ASSET_DIR) + "/icons/64.png"));
  const auto svg = plat::ReadFile(std::string(ASSET_DIR) + "/icons/icon.svg");
  ASSERT_TRUE(svg);
  EXPECT_NE(std::string(svg->begin(), svg->end()).find("<svg"),
            std::string::npos);
}

// A fresh run writes the same bytes as the build's, and under the list's
// names only: a file renamed in the list is renamed in what the generator
// writes, with no stray name left beside it.
TEST(AssetGenerator, TwoRunsGiveTheSameBytesUnderTheListsNames) {
  namespace fs = std::filesystem;
  const fs::path gen = fs::path(ASSET_DIR) / "tools" / "gen_assets";
  ASSERT_TRUE(fs::exists(gen));
  const fs::path out = fs::path(::testing::TempDir()) / "wingmere_assets_run";
  fs::remove_all(out);
  const std::string cmd = "\"" + gen.string() + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::set<std::string> files;
  for (const char* dir : {"img", "snd", "icons"})
    for (const auto& e : fs::directory_iterator(out / dir)) {
      const fs::path mine = fs::path(ASSET_DIR) / dir / e.path().filename();
      EXPECT_EQ(plat::ReadFile(e.path().string()),
                plat::ReadFile(mine.string()))
          << mine;
      if (dir != std::string("icons"))
        files.insert((fs::path(dir) / e.path().filename()).generic_string());
    }
  std::set<std::string> listed = {assets::WindowIcon};
  for (const assets::Picture& pic : assets::Pictures())
    listed.insert(assets::Path(pic));
  for (const assets::SoundFile& snd : assets::Sounds) listed.insert(snd.path);
  EXPECT_EQ(files, listed);
  fs::remove_all(out);
}

}  // namespace

// Pictures and sounds from small fixture files: the formats libpng must
// widen, the black mask, strips cut into cells, and files that must be
// refused without harm.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "fuzz/fix_crc.h"
#include "platform/decode.h"
#include "platform/read_file.h"

using plat::Pixels;

namespace {

std::vector<std::uint8_t> Fixture(const std::string& name) {
  auto data = plat::ReadFile(std::string(FIXTURE_DIR) + "/" + name);
  EXPECT_TRUE(data) << name;
  return data ? *data : std::vector<std::uint8_t>{};
}

std::optional<Pixels> Png(const std::string& name) {
  const auto d = Fixture(name);
  return plat::DecodePng(d.data(), d.size());
}

using Rgba = std::array<int, 4>;
Rgba At(const Pixels& px, int x, int y) {
  const std::uint8_t* p = px.rgba.data() + (std::size_t(y) * px.w + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(PlatformPng, BlackBecomesTransparentWithItsNeighboursMeanColour) {
  // R G B / W K R / K G B
  const auto px = Png("mask_rgb.png");
  ASSERT_TRUE(px);
  ASSERT_EQ(px->w, 3);
  ASSERT_EQ(px->h, 3);
  // Centre: mean of the seven non-black neighbours, rounded.
  EXPECT_EQ(At(*px, 1, 1), (Rgba{94, 65, 51, 0}));
  // Corner: white and green only; the black centre does not count.
  EXPECT_EQ(At(*px, 0, 2), (Rgba{128, 178, 128, 0}));
  EXPECT_EQ(At(*px, 0, 0), (Rgba{200, 0, 0, 255}));
  EXPECT_EQ(At(*px, 0, 1), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(At(*px, 2, 2), (Rgba{0, 0, 50, 255}));
}

TEST(PlatformPng, BlackWithoutColouredNeighboursStaysBlack) {
  Pixels px{2, 2, std::vector<std::uint8_t>(16, 0)};
  for (int i = 0; i < 4; ++i) px.rgba[i * 4 + 3] = 255;
  plat::MaskBlack(px);
  EXPECT_EQ(px.rgba, std::vector<std::uint8_t>(16, 0));
}

TEST(PlatformPng, FormatsWidenToEightBitRgba) {
  struct Case {
    const char* file;
    int w, h;
    std::vector<Rgba> row0;
  };
  const Case cases[] = {
      // Alpha in the file is kept, also on black.
      {"alpha_rgba.png", 2, 1, {{0, 0, 0, 200}, {10, 20, 30, 0}}},
      // Palette at 2 bits: black is masked, taking the red beside it.
      {"palette2.png",
       4,
       1,
       {{255, 0, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}},
      // A palette with transparency keeps it and is not masked.
      {"palette_trns.png", 2, 1, {{0, 0, 0, 128}, {255, 0, 0, 255}}},
      // 1-bit grey 10110000, masked.
      {"grey1.png",
       8,
       1,
       {{255, 255, 255, 255},
        {255, 255, 255, 0},
        {255, 255, 255, 255},
        {255, 255, 255, 255},
        {255, 255, 255, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0}}},
      // 16-bit channels keep their high byte; the black pixel is masked.
      {"rgb16.png", 2, 1, {{0x12, 0x34, 0xab, 255}, {0x12, 0x34, 0xab, 0}}},
      {"grey16_alpha.png", 1, 1, {{0x80, 0x80, 0x80, 0x40}}},
      {"interlaced.png",
       3,
       3,
       {{9, 8, 7, 255}, {9, 8, 7, 255}, {9, 8, 7, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto px = Png(c.file);
    ASSERT_TRUE(px);
    EXPECT_EQ(px->w, c.w);
    EXPECT_EQ(px->h, c.h);
    ASSERT_EQ(px->rgba.size(), std::size_t(c.w) * c.h * 4);
    for (std::size_t x = 0; x < c.row0.size(); ++x)
      EXPECT_EQ(At(*px, int(x), 0), c.row0[x]) << "x = " << x;
  }
  const auto il = Png("interlaced.png");
  ASSERT_TRUE(il);
  EXPECT_EQ(At(*il, 2, 2), (Rgba{1, 2, 3, 255}));
}

TEST(PlatformPng, HostileOrBrokenFilesAreRefused) {
  EXPECT_FALSE(Png("huge_header.png"));
  EXPECT_FALSE(plat::DecodePng(nullptr, 0));

  // Every cut into the image data.
  const auto good = Fixture("mask_rgb.png");
  std::size_t idat = 0;
  for (std::size_t i = 0; i + 4 <= good.size(); ++i)
    if (std::memcmp(good.data() + i, "IDAT", 4) == 0) idat = i;
  ASSERT_GT(idat, 0u);
  const std::size_t len = std::size_t(good[idat - 4]) << 24 |
                          std::size_t(good[idat - 3]) << 16 |
                          std::size_t(good[idat - 2]) << 8 | good[idat - 1];
  for (std::size_t n = 0; n < idat + 4 + len; ++n)
    EXPECT_FALSE(plat::DecodePng(good.data(), n)) << "cut at " << n;

  // Noise, with and without the signature, and bytes flipped in a good file.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> junk(rng() % 300);
    for (auto& b : junk) b = std::uint8_t(rng());
    if (round % 2 && junk.size() >= 8) std::memcpy(junk.data(), good.data(), 8);
    (void)plat::DecodePng(junk.data(), junk.size());  // must not crash
    auto bent = good;
    bent[8 + rng() % (bent.size() - 8)] ^= std::uint8_t(1 + rng() % 255);
    (void)plat::DecodePng(bent.data(), bent.size());
  }
  std::vector<std::uint8_t> noise(64, 0x5a);
  EXPECT_FALSE(plat::DecodePng(noise.data(), noise.size()));
}

TEST(PlatformPng, StripsCutLeftToRightThenDown) {
  // 5 x 4 pixels hold 2 x 2 whole cells of 2 x 2; each pixel names itself.
  Pixels px{5, 4, {}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      px.rgba.insert(px.rgba.end(), {std::uint8_t(x), std::uint8_t(y), 0, 255});

  const auto cells = plat::CutCells(px, 2, 2, 1, 3);
  ASSERT_EQ(cells.size(), 3u);
  const std::array<std::array<int, 2>, 3> corners = {{{2, 0}, {0, 2}, {2, 2}}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cells[i].w, 2);
    EXPECT_EQ(cells[i].h, 2);
    EXPECT_EQ(At(cells[i], 0, 0), (Rgba{corners[i][0], corners[i][1], 0, 255}));
    EXPECT_EQ(At(cells[i], 1, 1),
              (Rgba{corners[i][0] + 1, corners[i][1] + 1, 0, 255}));
  }
  EXPECT_EQ(plat::CutCells(px, 2, 2, 0, 4).size(), 4u);
  // Too few whole cells, or nonsense sizes: nothing at all.
  EXPECT_TRUE(plat::CutCells(px, 2, 2, 1, 4).empty());
  EXPECT_TRUE(plat::CutCells(px, 2, 2, 0, 5).empty());
  EXPECT_TRUE(plat::CutCells(px, 6, 2, 0, 1).empty());
  EXPECT_TRUE(plat::CutCells(px, 0, 2, 0, 1).empty());
  EXPECT_TRUE(plat::CutCells(px, 2, 2, -1, 1).empty());
}

namespace {

std::optional<plat::Pcm> Ogg(const std::vector<std::uint8_t>& d) {
  return plat::DecodeOgg(d.data(), d.size());
}

}  // namespace

TEST(PlatformOgg, DecodesMonoAndStereoAtTheirOwnRate) {
  const auto st = Ogg(Fixture("tone_stereo.ogg"));
  ASSERT_TRUE(st);
  EXPECT_EQ(st->rate, 22050);
  EXPECT_EQ(st->channels, 2);
  EXPECT_EQ(st->samples.size(), 4410u * 2);
  // A 440 Hz tone at half volume, right channel inverted.
  int peak = 0;
  for (std::size_t i = 0; i < st->samples.size(); i += 2) {
    peak = std::max(peak, int(st->samples[i]));
    EXPECT_NEAR(st->samples[i], -st->samples[i + 1], 1500);
  }
  EXPECT_NEAR(peak, 16384, 2500);

  const auto mono = Ogg(Fixture("tone_mono.ogg"));
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->rate, 11025);
  EXPECT_EQ(mono->channels, 1);
  EXPECT_EQ(mono->samples.size(), 2205u);
}

TEST(PlatformOgg, RefusesWhatItCannotPlay) {
  EXPECT_FALSE(Ogg(Fixture("three_ch.ogg")));
  EXPECT_FALSE(Ogg(Fixture("rate_2g.ogg")));   // a header claiming 2 GHz
  EXPECT_TRUE(Ogg(Fixture("rate_7919.ogg")));  // odd, but a real rate
  EXPECT_FALSE(plat::DecodeOgg(nullptr, 0));
  auto good = Fixture("tone_mono.ogg");
  EXPECT_FALSE(Ogg({good.begin(), good.begin() + 100}));
  std::vector<std::uint8_t> png = Fixture("mask_rgb.png");
  EXPECT_FALSE(Ogg(png));

  // A last page claiming hours of sound: refused before decoding it all.
  std::size_t last = 0;
  for (std::size_t i = 0; i + 4 <= good.size(); ++i)
    if (std::memcmp(good.data() + i, "OggS", 4) == 0) last = i;
  std::uint64_t granule = 11025ull * 3600 * 5;
  for (int k = 0; k < 8; ++k)
    good[last + 6 + k] = std::uint8_t(granule >> (8 * k));
  fuzz::FixOggCrcs(good.data() + last, good.size() - last);
  EXPECT_FALSE(Ogg(good));
}

TEST(PlatformFiles, ReadFileRefusesMissingFilesAndFolders) {
  EXPECT_FALSE(plat::ReadFile(std::string(FIXTURE_DIR) + "/no_such.png"));
  EXPECT_FALSE(plat::ReadFile(FIXTURE_DIR));
  const auto d = plat::ReadFile(std::string(FIXTURE_DIR) + "/grey1.png");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->size(), 67u);
}

// The mixer's channel handles and its sum, without an audio device.
#include <gtest/gtest.h>

#include <string>

#include "assets.h"
#include "platform/decode.h"
#include "platform/read_file.h"
#include "platform/sdl/mixer.h"

using plat::Channel;
using plat::Mixer;
using plat::MixSound;

namespace {

// A stereo sound holding one value; v = 8192 is a quarter of full scale.
MixSound Constant(std::int16_t v, int frames) {
  return MixSound{std::vector<std::int16_t>(2 * std::size_t(frames), v), 2};
}

std::vector<float> MixFrames(Mixer& m, int frames) {
  std::vector<float> out(2 * std::size_t(frames), 99.0f);
  m.Mix(out.data(), frames);
  return out;
}

}  // namespace

TEST(PlatformMixer, HandlesStayTruthfulAfterTheirSlotIsReused) {
  Mixer m;
  const plat::Sound a = m.Add(Constant(8192, 4));
  const plat::Sound b = m.Add(Constant(16384, 100));
  const Channel first = m.Play(a);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(m.Playing(first));
  MixFrames(m, 4);  // the whole of a
  EXPECT_FALSE(m.Playing(first));

  // The next play takes the same free slot, under a new handle.
  const Channel second = m.Play(b);
  EXPECT_NE(second, first);
  EXPECT_EQ(Mixer::SlotOf(second), Mixer::SlotOf(first));
  EXPECT_TRUE(m.Playing(second));
  EXPECT_FALSE(m.Playing(first));
  m.Stop(first);  // stops only its own, long finished play
  EXPECT_TRUE(m.Playing(second));
  m.Stop(second);
  EXPECT_FALSE(m.Playing(second));
  EXPECT_EQ(MixFrames(m, 2), std::vector<float>(4, 0.0f));

  EXPECT_EQ(m.Play(0), 0u);
  EXPECT_EQ(m.Play(3), 0u);
  EXPECT_FALSE(m.Playing(0));
}

// Without a device every play gets a silent handle: it must never be
// mistaken for a real play, however busy the slots are, nor stop one.
TEST(PlatformMixer, SilentHandlesNameNoSlot) {
  Mixer m;
  const plat::Sound a = m.Add(Constant(8192, 100));
  std::vector<Channel> plays;
  for (int i = 0; i < Mixer::Slots; ++i) plays.push_back(m.Play(a));
  for (const std::uint64_t n : {1ull, 2ull, 1ull << 40}) {
    const Channel silent = Mixer::Silent(n);
    EXPECT_NE(silent, 0u);
    EXPECT_NE(silent, Mixer::Silent(n + 1));
    EXPECT_GE(Mixer::SlotOf(silent), Mixer::Slots);
    EXPECT_FALSE(m.Playing(silent));
    m.Stop(silent);
  }
  for (const Channel c : plays) EXPECT_TRUE(m.Playing(c));
}

TEST(PlatformMixer, PlaysOverlapAndTheSumIsClipped) {
  Mixer m;
  const plat::Sound quiet = m.Add(Constant(8192, 3));
  const plat::Sound loud = m.Add(Constant(24576, 2));
  m.Play(quiet);
  m.Play(loud);
  m.Play(loud);
  const auto out = MixFrames(m, 4);
  // 0.25 + 0.75 + 0.75 clipped, then the quiet sound alone, then silence.
  EXPECT_EQ(out, (std::vector<float>{1, 1, 1, 1, 0.25f, 0.25f, 0, 0}));
}

TEST(PlatformMixer, AFullTableGivesUpThePlayNearestItsEnd) {
  Mixer m;
  const plat::Sound music = m.Add(Constant(328, 1000));
  const plat::Sound blip = m.Add(Constant(328, 10));
  std::vector<Channel> chans;
  for (int i = 0; i < Mixer::Slots - 1; ++i) chans.push_back(m.Play(music));
  const Channel short_one = m.Play(blip);
  const Channel extra = m.Play(music);
  EXPECT_TRUE(m.Playing(extra));
  EXPECT_FALSE(m.Playing(short_one));
  for (Channel c : chans) EXPECT_TRUE(m.Playing(c));
}

TEST(PlatformMixer, StoredSamplesPlayBackAsDecoded) {
  // At the device's own rate a sound is kept as it was decoded, and the mix
  // of it alone is each sample widened by 1/32768: mono on both sides.
  struct Case {
    const char* what;
    plat::Pcm pcm;
  };
  const std::vector<std::int16_t> edges{-32768, 32767, -1, 0, 1, 12345};
  const auto file = plat::ReadFile(std::string(ASSET_DIR) + "/" +
                                   assets::Path(assets::Snd::Swish));
  ASSERT_TRUE(file);
  const auto hit = plat::DecodeOgg(file->data(), file->size());
  ASSERT_TRUE(hit);
  const Case cases[] = {{"stereo edges", {assets::SampleRate, 2, edges}},
                        {"mono edges", {assets::SampleRate, 1, edges}},
                        {"the swish", *hit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto snd = plat::ConvertForMixer(c.pcm, assets::SampleRate);
    ASSERT_TRUE(snd);
    EXPECT_EQ(snd->samples, c.pcm.samples);
    Mixer m;
    m.Play(m.Add(std::move(*snd)));
    const std::size_t ch = static_cast<std::size_t>(c.pcm.channels);
    const int frames = static_cast<int>(c.pcm.samples.size() / ch);
    const auto out = MixFrames(m, frames + 1);
    for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f)
      for (std::size_t side = 0; side < 2; ++side) {
        const float want = c.pcm.samples[f * ch + side % ch] / 32768.0f;
        ASSERT_NEAR(out[2 * f + side], want, 1e-6f) << "frame " << f;
      }
    EXPECT_EQ(out[2 * std::size_t(frames)], 0.0f) << "played past its end";
  }
}

TEST(PlatformMixer, ConversionResamplesToTheDeviceRate) {
  plat::Pcm mono{8000, 1, std::vector<std::int16_t>(800, 16384)};
  const auto snd = plat::ConvertForMixer(mono, 16000);
  ASSERT_TRUE(snd);
  EXPECT_EQ(snd->channels, 1);
  EXPECT_EQ(snd->FrameCount(), 1600u);  // the whole sound, the tail too
  EXPECT_NEAR(snd->samples[1590], 16384, 1600);
  EXPECT_NEAR(snd->samples[800], 16384, 330);

  plat::Pcm stereo{16000, 2, {}};
  for (int i = 0; i < 100; ++i)
    stereo.samples.insert(stereo.samples.end(), {-16384, 8192});
  const auto twice = plat::ConvertForMixer(stereo, 32000);
  ASSERT_TRUE(twice);
  ASSERT_EQ(twice->FrameCount(), 200u);
  EXPECT_NEAR(twice->samples[200], -16384, 33);
  EXPECT_NEAR(twice->samples[201], 8192, 33);

  EXPECT_FALSE(plat::ConvertForMixer(plat::Pcm{8000, 3, {0, 0, 0}}, 16000));
}

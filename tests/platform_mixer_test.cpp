// The mixer's channel handles and its sum, without an audio device.
#include <gtest/gtest.h>

#include "platform/mixer.h"

using plat::Channel;
using plat::Mixer;
using plat::MixSound;

namespace {

MixSound Constant(float v, int frames) {
  return MixSound{std::vector<float>(2 * std::size_t(frames), v)};
}

std::vector<float> MixFrames(Mixer& m, int frames) {
  std::vector<float> out(2 * std::size_t(frames), 99.0f);
  m.Mix(out.data(), frames);
  return out;
}

}  // namespace

TEST(PlatformMixer, HandlesStayTruthfulAfterTheirSlotIsReused) {
  Mixer m;
  const plat::Sound a = m.Add(Constant(0.25f, 4));
  const plat::Sound b = m.Add(Constant(0.5f, 100));
  const Channel first = m.Play(a);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(m.Playing(first));
  MixFrames(m, 4);  // the whole of a
  EXPECT_FALSE(m.Playing(first));

  // The next play takes the same free slot, under a new handle.
  const Channel second = m.Play(b);
  EXPECT_NE(second, first);
  EXPECT_EQ(second & 0xff, first & 0xff);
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

TEST(PlatformMixer, PlaysOverlapAndTheSumIsClipped) {
  Mixer m;
  const plat::Sound quiet = m.Add(Constant(0.25f, 3));
  const plat::Sound loud = m.Add(Constant(0.75f, 2));
  m.Play(quiet);
  m.Play(loud);
  m.Play(loud);
  const auto out = MixFrames(m, 4);
  // 0.25 + 0.75 + 0.75 clipped, then the quiet sound alone, then silence.
  EXPECT_EQ(out, (std::vector<float>{1, 1, 1, 1, 0.25f, 0.25f, 0, 0}));
}

TEST(PlatformMixer, AFullTableGivesUpThePlayNearestItsEnd) {
  Mixer m;
  const plat::Sound music = m.Add(Constant(0.01f, 1000));
  const plat::Sound blip = m.Add(Constant(0.01f, 10));
  std::vector<Channel> chans;
  for (int i = 0; i < Mixer::Slots - 1; ++i) chans.push_back(m.Play(music));
  const Channel short_one = m.Play(blip);
  const Channel extra = m.Play(music);
  EXPECT_TRUE(m.Playing(extra));
  EXPECT_FALSE(m.Playing(short_one));
  for (Channel c : chans) EXPECT_TRUE(m.Playing(c));
}

TEST(PlatformMixer, ConversionGivesStereoFloatAtTheDeviceRate) {
  plat::Pcm mono{8000, 1, std::vector<std::int16_t>(800, 16384)};
  const auto snd = plat::ConvertForMixer(mono, 16000);
  ASSERT_TRUE(snd);
  EXPECT_EQ(snd->FrameCount(), 1600u);  // the whole sound, the tail too
  EXPECT_NEAR(snd->frames[2 * 1590], 0.5f, 0.05f);
  const std::size_t mid = snd->FrameCount() / 2;
  EXPECT_NEAR(snd->frames[2 * mid], 0.5f, 0.01f);
  EXPECT_NEAR(snd->frames[2 * mid + 1], 0.5f, 0.01f);

  plat::Pcm stereo{16000, 2, {}};
  for (int i = 0; i < 100; ++i)
    stereo.samples.insert(stereo.samples.end(), {-16384, 8192});
  const auto same = plat::ConvertForMixer(stereo, 16000);
  ASSERT_TRUE(same);
  ASSERT_EQ(same->FrameCount(), 100u);
  EXPECT_NEAR(same->frames[100], -0.5f, 0.001f);
  EXPECT_NEAR(same->frames[101], 0.25f, 0.001f);

  EXPECT_FALSE(plat::ConvertForMixer(plat::Pcm{8000, 3, {0, 0, 0}}, 16000));
}

// The sound output unplugged during play: the real SDL platform on SDL's
// dummy drivers, the removal delivered as SDL reports it, through the
// platform's own event pump.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "game/game.h"
#include "game/globals.h"
#include "sdl_window.h"
#include "test_helpers.h"

namespace {

// The output device the platform opened: the one that plays.
SDL_AudioDeviceID OpenDevice() {
  for (SDL_AudioDeviceID id = 1; id < 64; ++id)
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
  return 0;
}

void Removed(SDL_AudioDeviceID id, bool capture) {
  SDL_Event e = th::Ev(SDL_AUDIODEVICEREMOVED);
  e.adevice.which = id;
  e.adevice.iscapture = capture ? 1 : 0;
  SDL_PushEvent(&e);
}

void Push(SDL_Event e) {
  SDL_PushEvent(&e);
}

TEST(AudioDevice, ChannelsFallSilentAndPlayingGoesOn) {
  PlatformScope scope;
  ASSERT_TRUE(scope.p);
  plat::Platform& p = *scope.p;
  const plat::Sound music = p.LoadSound(assets::Path(assets::Snd::Music));
  ASSERT_NE(music, 0);
  const plat::Channel chn = p.PlaySound(music);
  ASSERT_TRUE(p.ChannelPlaying(chn));
  const SDL_AudioDeviceID dev = OpenDevice();
  ASSERT_NE(dev, 0u);

  // A microphone or some other output going away is none of our business.
  Removed(dev, true);
  Removed(dev + 1, false);
  p.WaitInput(0);
  EXPECT_TRUE(p.ChannelPlaying(chn));

  Removed(dev, false);
  p.WaitInput(0);
  EXPECT_EQ(SDL_GetAudioDeviceStatus(dev), SDL_AUDIO_STOPPED);
  EXPECT_FALSE(p.ChannelPlaying(chn));
  // Everything still answers, silently; a late second report changes
  // nothing.
  const plat::Channel again = p.PlaySound(music);
  EXPECT_NE(again, 0u);
  EXPECT_FALSE(p.ChannelPlaying(again));
  p.StopChannel(again);
  p.StopChannel(chn);
  const plat::Sound hit = p.LoadSound(assets::Path(assets::Snd::Swish));
  EXPECT_NE(hit, 0);
  EXPECT_FALSE(p.ChannelPlaying(p.PlaySound(hit)));
  Removed(dev, false);
  p.WaitInput(0);
  EXPECT_FALSE(p.ChannelPlaying(p.PlaySound(hit)));
}

TEST(AudioDevice, TheGamePlaysOnWhenItsOutputIsUnplugged) {
  PlatformScope scope;
  ASSERT_TRUE(scope.p);
  Push(th::Text("x"));  // leaves the first help screen
  ASSERT_TRUE(StartUp());
  ASSERT_NE(MusicChn, 0u);
  EXPECT_TRUE(plat::P().ChannelPlaying(MusicChn));
  // The net goes off the glass, so the strokes below strike the air.
  Push(th::Motion(700, 520));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Frame());

  Removed(OpenDevice(), false);
  // The music is restarted every frame and is never heard; the strokes of
  // the net sound nowhere; the help screen still opens and closes.
  for (int i = 0; i < 20; ++i) {
    if (i == 5) Push(th::Text("ab"));
    if (i % 4 == 0) Push(th::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    ASSERT_TRUE(Frame()) << "frame " << i;
    EXPECT_FALSE(plat::P().ChannelPlaying(MusicChn));
  }
  Push(th::Ev(SDL_QUIT));
  EXPECT_FALSE(Frame());
  // The end handler on a device that is gone stops nothing audible and
  // leaves the channel stopped.
  StopMusic();
  EXPECT_FALSE(plat::P().ChannelPlaying(MusicChn));
}

}  // namespace

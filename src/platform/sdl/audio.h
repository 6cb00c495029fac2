// The audio device and the sounds it plays. Without a device every sound
// still loads and every play is silent.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <string>

#include "assets.h"
#include "platform/sdl/mixer.h"

namespace plat {

class AudioOut {
 public:
  // Opens the default output device; silent when there is none. A muted
  // game (`open_device` false) opens none at all and is silent the same way.
  explicit AudioOut(bool open_device = true);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // Starts reading, decoding and converting `path` on a worker thread; the
  // first Load of the same path takes the result, in its own turn. Without a
  // thread to be had, that Load decodes it itself.
  void Preload(const std::string& path);
  Sound Load(const std::string& path);
  Channel Play(Sound snd);
  bool Playing(Channel chn);
  void Stop(Channel chn);
  // A device that went away is closed; the game goes on silently.
  void DeviceRemoved(SDL_AudioDeviceID which);

 private:
  static void Fill(void* self, Uint8* stream, int len);
  // The sound ready for the mixer (empty when it is never to be heard);
  // nullopt when it cannot be read or decoded, or does not fit in memory.
  static std::optional<MixSound> Prepare(const std::string& path, int rate,
                                         bool audible);
  void Close();

  SDL_AudioDeviceID dev_ = 0;
  bool subsystem_ = false;
  int rate_ = assets::SampleRate;
  Mixer mixer_;
  std::uint64_t silent_plays_ = 0;
  // Sounds decoding on workers; the destructor waits for them before the
  // audio subsystem quits.
  std::map<std::string, std::future<std::optional<MixSound>>> early_;
};

}  // namespace plat

// The audio device and the sounds it plays. Without a device every sound
// still loads and every play is silent.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <string>

#include "platform/mixer.h"

namespace plat {

class AudioOut {
 public:
  // Opens the default output device; silent when there is none.
  AudioOut();
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  Sound Load(const std::string& path);
  Channel Play(Sound snd);
  bool Playing(Channel chn);
  void Stop(Channel chn);
  // A device that went away is closed; the game goes on silently.
  void DeviceRemoved(SDL_AudioDeviceID which);

 private:
  static void Fill(void* self, Uint8* stream, int len);
  void Close();

  SDL_AudioDeviceID dev_ = 0;
  bool subsystem_ = false;
  int rate_ = 48000;
  Mixer mixer_;
  std::uint64_t silent_plays_ = 0;
};

}  // namespace plat

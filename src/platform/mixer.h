// The sound mixer: sounds converted once to the output format, a fixed
// table of mixing slots, and channel handles that stay truthful after their
// slot has been reused. It knows nothing of the audio device; the caller
// keeps the audio thread out while it plays or stops a sound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/decode.h"
#include "platform/platform.h"

namespace plat {

// Interleaved stereo float samples at the device rate.
struct MixSound {
  std::vector<float> frames;  // 2 floats a frame
  std::size_t FrameCount() const { return frames.size() / 2; }
};

// Converts a decoded sound to stereo float at `rate`; nullopt when SDL cannot
// convert it.
std::optional<MixSound> ConvertForMixer(const Pcm& pcm, int rate);

class Mixer {
 public:
  static constexpr int Slots = 32;

  // Takes a sound for the whole run; returns its handle (1, 2, ...). The
  // samples never move afterwards, so the audio thread may read them.
  Sound Add(MixSound snd);

  // Starts `snd` in a free slot (or the one closest to its end when all are
  // busy); 0 for an unknown sound.
  Channel Play(Sound snd);
  bool Playing(Channel chn) const;
  void Stop(Channel chn);
  // Ends every play, for a device that went away.
  void StopAll();

  // Audio thread: writes `frames` stereo frames, the sum of every playing
  // slot clipped to [-1, 1]. Allocates nothing.
  void Mix(float* out, int frames);

 private:
  struct Slot {
    const MixSound* snd = nullptr;  // null while free
    std::size_t pos = 0;            // next frame to play
    std::uint64_t gen = 0;          // plays started in this slot so far
  };
  std::vector<std::unique_ptr<MixSound>> sounds_;
  std::array<Slot, Slots> slots_{};
};

}  // namespace plat

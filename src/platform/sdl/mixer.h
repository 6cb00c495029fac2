// The sound mixer: sounds kept as 16-bit samples at the device rate and
// widened to float only while mixing, a fixed table of mixing slots, and
// channel handles that stay truthful after their slot has been reused. It knows
// nothing of the audio device; the caller keeps the audio thread out while it
// plays or stops a sound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "assets.h"
#include "platform/decode.h"
#include "platform/platform.h"

namespace plat {

// Interleaved 16-bit samples at the device rate, mono or stereo: half the
// memory of float stereo, and a mono sound is not doubled.
struct MixSound {
  std::vector<std::int16_t> samples;
  int channels = 2;  // 1 or 2
  std::size_t FrameCount() const {
    return samples.size() / static_cast<std::size_t>(channels);
  }
};

// Brings a decoded sound to `rate`. At the sound's own rate its samples are
// taken over as they are, without a copy; nullopt when SDL cannot convert.
std::optional<MixSound> ConvertForMixer(Pcm pcm, int rate);

class Mixer {
 public:
  static constexpr int Slots = assets::VoiceCnt;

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

  // The slot a handle names (which may be no slot at all, see Silent).
  static int SlotOf(Channel chn);
  // The n-th handle of a play nobody hears: it names no slot, so it never
  // reports playing, and no two are alike.
  static Channel Silent(std::uint64_t n);

  // Audio thread: writes `frames` stereo float frames, the sum of every
  // playing slot clipped to [-1, 1]. Allocates nothing.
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

// The game's sounds: synthesised here, encoded as Ogg Vorbis.
#pragma once

#include <cstdint>
#include <vector>

#include "assets.h"

namespace gen {

constexpr int kRate = assets::SampleRate;

// Loudness of the finished sounds, RMS in dB below full scale: the effects
// alike, the music a little under them so it stays in the background.
constexpr double kEffectRmsDb = -20.0;
constexpr double kMusicRmsDb = -22.5;
// The highest sample allowed before encoding: about -1.4 dBFS, leaving
// room for the encoder's overshoot below -1 dBFS.
constexpr double kMaxPeak = 0.85;

struct Stereo {
  std::vector<float> l, r;
  std::size_t size() const { return l.size(); }
};

Stereo MakeMusic();    // a calm tune that loops, about 95 s
Stereo MakeHit();      // the net's swish
Stereo MakeWallHit();  // a knock on the glass with a short ring
Stereo MakeCatch();    // a bright chime
Stereo MakeDouble();   // a "wrong" buzz

// Vorbis quality of the game's own files (about 110 kbit/s for the music).
constexpr float kOggQuality = 0.4f;

// Ogg Vorbis bytes; a fixed serial number keeps the output the same on every
// run.
std::vector<std::uint8_t> EncodeOgg(const Stereo& pcm, int serial,
                                    float quality = kOggQuality);

}  // namespace gen

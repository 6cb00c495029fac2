// Building blocks of the synthesis: a sine table, noise, filters,
// envelopes and a small stereo reverb.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "rng.h"
#include "sound.h"

namespace gen {

constexpr double kTau = 6.283185307179586;

// sin(2 pi phase) from a table: fast, and the same on every machine.
double Sine(double phase);

double MidiHz(double note);

// One cycle of a sum of harmonics, looked up like Sine.
class Wavetable {
 public:
  explicit Wavetable(std::initializer_list<double> harmonics);
  double operator()(double phase) const;

 private:
  std::vector<double> t_;
};

// Simple exponential attack, then release when `t` passes `hold`.
double Envelope(double t, double attack, double hold, double release);

// RBJ biquad.
class Biquad {
 public:
  void LowPass(double hz, double q) { Set(hz, q, 0); }
  void BandPass(double hz, double q) { Set(hz, q, 1); }
  double operator()(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  void Set(double hz, double q, int kind);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A Schroeder reverb: parallel damped combs, then allpasses; the right
// channel's delays are a little longer for width.
class Reverb {
 public:
  Reverb(double room, double damp);
  // Adds the reverb of `in` (mono send) to out.l / out.r at `wet`.
  void Process(const std::vector<float>& in, Stereo& out, double wet);

 private:
  struct Comb {
    std::vector<float> buf;
    std::size_t i = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    std::size_t i = 0;
  };
  float Run(std::array<Comb, 4>& combs, std::array<Allpass, 2>& aps, float x);
  std::array<Comb, 4> cl_, cr_;
  std::array<Allpass, 2> al_, ar_;
  float feedback_, damp_;
};

// Scales so the peak is at `peak`, then fades the last `fade` seconds to
// zero so the sound ends in silence.
void Finish(Stereo& s, double peak, double fade);

// Scales the whole sound so its RMS over both channels is `rms_dbfs`, so
// sounds of very different shapes play equally loud. Throws when that would
// push a peak past kMaxPeak.
void SetLevel(Stereo& s, double rms_dbfs);

Stereo MakeStereo(double seconds);

}  // namespace gen

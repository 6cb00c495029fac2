// The four short effects. Each starts sounding in its first milliseconds
// and fades to silence at its end.
#include <cmath>

#include "synth.h"

namespace gen {

Stereo MakeHit() {
  // A swish: noise through a band-pass whose centre sweeps up and down,
  // moving from left to right like the stroke of the net.
  constexpr double kLen = 0.3;
  Stereo s = MakeStereo(kLen);
  Rng rng(101);
  Biquad bp, bp2;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate, u = t / kLen;
    double centre = 700 + 2600 * std::sin(3.14159 * std::pow(u, 0.8));
    bp.BandPass(centre, 1.4);
    bp2.BandPass(centre * 1.1, 1.4);
    double x = bp2(bp(rng.Signed()));
    double env =
        std::fmin(1, t / 0.003) * std::exp(-std::pow((t - 0.08) / 0.09, 2)) +
        0.35 * std::fmin(1, t / 0.003) * (1 - u);
    double pan = 0.2 + 0.6 * u;
    s.l[i] = static_cast<float>(x * env * (1 - pan));
    s.r[i] = static_cast<float>(x * env * pan);
  }
  Finish(s, 0.7, 0.06);
  SetLevel(s, kEffectRmsDb);
  return s;
}

Stereo MakeWallHit() {
  // A dull knock of the hoop, then the pane rings with a few inharmonic
  // partials that die away.
  constexpr double kLen = 0.5;
  Stereo s = MakeStereo(kLen);
  Rng rng(202);
  Biquad lp;
  lp.LowPass(1800, 0.7);
  struct Partial {
    double hz, amp, decay;
  };
  const Partial ring[] = {{1870, 0.3, 0.16},
                          {3020, 0.2, 0.11},
                          {4410, 0.12, 0.07},
                          {6280, 0.06, 0.05}};
  double knock_phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double attack = std::fmin(1, t / 0.0015);
    knock_phase += (160 + 90 * std::exp(-t / 0.01)) / kRate;
    double knock = Sine(knock_phase) * std::exp(-t / 0.035);
    double click = lp(rng.Signed()) * std::exp(-t / 0.008) * 1.5;
    double glass = 0;
    for (const Partial& p : ring)
      glass += p.amp * Sine(p.hz * t) * std::exp(-t / p.decay);
    double x = attack * (0.9 * knock + click + glass);
    s.l[i] = static_cast<float>(x);
    s.r[i] = static_cast<float>(x);
  }
  Finish(s, 0.75, 0.08);
  SetLevel(s, kEffectRmsDb);
  return s;
}

Stereo MakeCatch() {
  // A rising arpeggio of little bells: C, E, G, C.
  constexpr double kLen = 0.7;
  Stereo s = MakeStereo(kLen);
  const double notes[] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) {
    double start = 0.065 * k, f = MidiHz(notes[k]);
    double pan = 0.3 + 0.13 * k;
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size();
         ++i) {
      double t = static_cast<double>(i) / kRate - start;
      double env = std::fmin(1, t / 0.002) * std::exp(-t / 0.16);
      double x = Sine(f * t) + 0.3 * Sine(2 * f * t) * std::exp(-t / 0.06) +
                 0.15 * Sine(2.76 * f * t) * std::exp(-t / 0.04);
      x *= env * (k == 3 ? 1.2 : 1.0);
      s.l[i] += static_cast<float>(x * (1 - pan));
      s.r[i] += static_cast<float>(x * pan);
    }
  }
  Finish(s, 0.72, 0.15);
  SetLevel(s, kEffectRmsDb);
  return s;
}

Stereo MakeDouble() {
  // Two low, buzzy notes falling by a tritone: unmistakably wrong.
  constexpr double kLen = 0.6;
  Stereo s = MakeStereo(kLen);
  struct Note {
    double start, len, hz;
  };
  const Note notes[] = {{0.0, 0.2, 277.2}, {0.24, 0.28, 196.0}};
  Biquad lp;
  lp.LowPass(2200, 0.8);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate, x = 0;
    for (const Note& n : notes) {
      double u = t - n.start;
      if (u < 0 || u > n.len + 0.05) continue;
      double env = std::fmin(1, u / 0.004) *
                   (u > n.len ? std::exp(-(u - n.len) / 0.012) : 1.0);
      // A square wave from its first odd harmonics, bent down a little.
      double f = n.hz * (1 - 0.03 * u / n.len), buzz = 0;
      for (int h = 1; h <= 11; h += 2) buzz += Sine(h * f * u) / h;
      x += env * buzz;
    }
    x = lp(x);
    s.l[i] = static_cast<float>(x);
    s.r[i] = static_cast<float>(x);
  }
  Finish(s, 0.7, 0.06);
  SetLevel(s, kEffectRmsDb);
  return s;
}

}  // namespace gen

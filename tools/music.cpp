// The tune: D major at 76 beats a minute. A chord progression gives each
// bar its harmony; a seeded rule writes the melody over it (chord tones on
// strong beats, steps in between, long notes at phrase ends). Pad, bass
// and a plucked arpeggio accompany it, all through a little reverb. It
// starts softly from silence and dies away to silence, so it loops
// without a click.
#include <cmath>
#include <vector>

#include "synth.h"

namespace gen {
namespace {

constexpr double kBeat = 60.0 / 76;
constexpr double kBar = 4 * kBeat;
constexpr int kTonic = 62;  // D4
constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};

// MIDI note of scale step s (0 = D4, 7 = D5, negative below).
int Step(int s) {
  int oct = s >= 0 ? s / 7 : -((6 - s) / 7);
  return kTonic + 12 * oct + kScale[s - 7 * oct];
}

struct Note {
  double start, len;
  int midi;
  double vel;
};

// Chords by the scale step of their root.
const int kForm[] = {0, 5, 3, 4, 0, 2, 3, 4,  // A
                     0, 5, 3, 4, 0, 2, 3, 0,  // A'
                     3, 4, 2, 5, 1, 3, 4, 4,  // B
                     0, 5, 3, 4, 0};          // A'' and the last chord
constexpr int kBars = sizeof(kForm) / sizeof(kForm[0]);
constexpr double kTail = 4.0;

bool IsChordTone(int step, int root) {
  int d = ((step - root) % 7 + 7) % 7;
  return d == 0 || d == 2 || d == 4;
}

std::vector<Note> Melody() {
  Rng rng(7601);
  std::vector<Note> out;
  // Rhythms of one bar in beats.
  const std::vector<std::vector<double>> rhythms = {
      {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {2, 1, 1},
      {1, 1, 2},    {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}};
  int cur = 9;  // F#5
  for (int bar = 1; bar < kBars - 1; ++bar) {
    int root = kForm[bar];
    bool phrase_end = bar % 4 == 3;
    std::vector<double> rh =
        phrase_end ? std::vector<double>{1, 3}
                   : rhythms[static_cast<std::size_t>(rng.Below(6))];
    double beat = 0;
    for (std::size_t k = 0; k < rh.size(); ++k) {
      bool strong = beat == 0 || beat == 2;
      int next = cur;
      if (strong || (phrase_end && k + 1 == rh.size())) {
        // Nearest chord tone, sometimes leaping a third.
        int best = cur, dist = 99;
        for (int s = 5; s <= 14; ++s)
          if (IsChordTone(s, root) && std::abs(s - cur) + (s == cur) < dist) {
            dist = std::abs(s - cur) + (s == cur);
            best = s;
          }
        next = best;
        if (rng.Unit() < 0.25) next += rng.Unit() < 0.5 ? 2 : -2;
      } else {
        int r = rng.Below(10);
        next = cur + (r < 4 ? 1 : r < 8 ? -1 : r < 9 ? 2 : -2);
      }
      if (next < 5) next = 6;
      if (next > 14) next = 13;
      cur = next;
      // Now and then a rest instead of a weak note.
      const bool last = k + 1 == rh.size();
      if (!strong && !(phrase_end && last) && rng.Unit() < 0.12) {
        beat += rh[k];
        continue;
      }
      out.push_back({bar * kBar + beat * kBeat, rh[k] * kBeat * 0.95, Step(cur),
                     strong ? 1.0 : 0.8});
      beat += rh[k];
    }
  }
  // The last bar: the tonic, held.
  out.push_back({(kBars - 1) * kBar, kBar, Step(7), 0.9});
  return out;
}

const Wavetable kLeadWave{1, 0.22, 0.06};
const Wavetable kPadWave{1, 0, 1.0 / 9, 0, 1.0 / 25};

// A soft, flute-like bell with a slow vibrato.
void AddLead(Stereo& s, std::vector<float>& send, const Note& n) {
  double f = MidiHz(n.midi);
  std::size_t a = static_cast<std::size_t>(n.start * kRate);
  std::size_t b =
      std::min(s.size(), a + static_cast<std::size_t>((n.len + 0.6) * kRate));
  double phase = 0;
  for (std::size_t i = a; i < b; ++i) {
    double t = static_cast<double>(i - a) / kRate;
    double vib = 1 + 0.003 * std::fmin(1, t / 0.4) * Sine(5.2 * t);
    phase += f * vib / kRate;
    double env =
        Envelope(t, 0.035, n.len, 0.18) * (0.65 + 0.35 * std::exp(-t / 0.25));
    double x = kLeadWave(phase) * env * n.vel * 0.2;
    s.l[i] += static_cast<float>(x * 0.42);
    s.r[i] += static_cast<float>(x * 0.58);
    send[i] += static_cast<float>(x * 0.5);
  }
}

// A warm pad: each chord tone twice, slightly detuned, one per side.
void AddPad(Stereo& s, std::vector<float>& send, double start, double len,
            int midi) {
  double f = MidiHz(midi);
  std::size_t a = static_cast<std::size_t>(start * kRate);
  std::size_t b =
      std::min(s.size(), a + static_cast<std::size_t>((len + 1.2) * kRate));
  for (std::size_t i = a; i < b; ++i) {
    double t = static_cast<double>(i - a) / kRate;
    double env = Envelope(t, 0.35, len, 0.45) * 0.045;
    double l = kPadWave(f * 0.9985 * t) * env;
    double r = kPadWave(f * 1.0015 * t) * env;
    s.l[i] += static_cast<float>(l);
    s.r[i] += static_cast<float>(r);
    send[i] += static_cast<float>((l + r) * 0.5);
  }
}

void AddBass(Stereo& s, std::vector<float>& send, double start, int midi) {
  double f = MidiHz(midi);
  std::size_t a = static_cast<std::size_t>(start * kRate);
  std::size_t b =
      std::min(s.size(), a + static_cast<std::size_t>(2.5 * kBeat * kRate));
  for (std::size_t i = a; i < b; ++i) {
    double t = static_cast<double>(i - a) / kRate;
    double env = (1 - std::exp(-t / 0.02)) * std::exp(-t / 0.7) *
                 std::fmin(1, static_cast<double>(b - i) / (0.05 * kRate));
    double x = (Sine(f * t) + 0.25 * Sine(2 * f * t)) * env * 0.17;
    s.l[i] += static_cast<float>(x);
    s.r[i] += static_cast<float>(x);
    send[i] += static_cast<float>(x * 0.2);
  }
}

// A plucked string (Karplus-Strong), for the arpeggio.
void AddPluck(Stereo& s, std::vector<float>& send, Rng& rng, double start,
              int midi, double pan) {
  double f = MidiHz(midi);
  std::size_t period = static_cast<std::size_t>(kRate / f);
  std::vector<double> line(period);
  // A softened noise burst, so the attack is gentle.
  double prev = 0;
  for (double& v : line) {
    prev = 0.5 * prev + 0.5 * rng.Signed();
    v = prev;
  }
  std::size_t a = static_cast<std::size_t>(start * kRate);
  std::size_t n = static_cast<std::size_t>(1.6 * kRate);
  std::size_t pos = 0;
  for (std::size_t k = 0; k < n && a + k < s.size(); ++k) {
    std::size_t next = (pos + 1) % period;
    double y = line[pos];
    line[pos] = 0.497 * (line[pos] + line[next]);
    pos = next;
    double fade = std::fmin(1, static_cast<double>(n - k) / (0.1 * kRate)) *
                  std::fmin(1, static_cast<double>(k) / (0.004 * kRate));
    double x = y * 0.07 * fade;
    s.l[a + k] += static_cast<float>(x * (1 - pan));
    s.r[a + k] += static_cast<float>(x * pan);
    send[a + k] += static_cast<float>(x * 0.6);
  }
}

}  // namespace

Stereo MakeMusic() {
  Stereo s = MakeStereo(kBars * kBar + kTail);
  std::vector<float> send(s.size(), 0);
  Rng rng(4711);
  for (int bar = 0; bar < kBars; ++bar) {
    int root = kForm[bar];
    bool last = bar == kBars - 1;
    double t0 = bar * kBar;
    // Pad voicing: root below, third and fifth above.
    for (int d : {0, 2, 4})
      AddPad(s, send, t0, kBar * (last ? 1.0 : 0.96), Step(root + d - 7));
    AddBass(s, send, t0, Step(root - 14));
    if (!last)
      AddBass(s, send, t0 + 2 * kBeat, Step(root - 14 + (bar % 2 ? 4 : 0)));
    // Arpeggio in eighths, up and back down through the chord.
    if (bar >= 1 && !last) {
      const int pattern[8] = {0, 2, 4, 7, 9, 7, 4, 2};
      for (int k = 0; k < 8; ++k)
        AddPluck(s, send, rng, t0 + k * kBeat / 2, Step(root + pattern[k]),
                 0.3 + 0.05 * (k % 4));
    }
  }
  for (const Note& n : Melody()) AddLead(s, send, n);
  Reverb rev(0.8, 0.35);
  rev.Process(send, s, 0.9);
  Finish(s, 0.75, 0.5);
  // A short fade-in, so a restart right after the end is seamless too.
  const std::size_t fade = kRate / 20;
  for (std::size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(
        0.5 - 0.5 * std::cos(kTau / 2 * static_cast<double>(i) /
                             static_cast<double>(fade)));
    s.l[i] *= g;
    s.r[i] *= g;
  }
  SetLevel(s, kMusicRmsDb);
  return s;
}

}  // namespace gen

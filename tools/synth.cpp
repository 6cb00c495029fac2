/*
 * Building blocks for synthesised sound: table oscillators, pitch and envelope curves, a filter, a
 * reverb and the final level steps. The oscillators take their phase in cycles, not radians.
 * MakeStereo supplies silent buffers, Reverb::Process adds to what a buffer already holds, and
 * Finish and SetLevel rescale it in place, so a level set earlier no longer holds once more sound
 * is mixed in.
 */
#include "synth.h"

#include <algorithm>
#include <stdexcept>

namespace gen {

namespace {
constexpr int kTable = 4096;
const std::vector<double>& SineTable() {
  static const std::vector<double> table = [] {
    // One entry more than the table's length, so that interpolation can read t[i + 1] at the last
    // step.
    std::vector<double> t(kTable + 1);
    for (int i = 0; i <= kTable; ++i) t[i] = std::sin(kTau * i / kTable);
    return t;
  }();
  return table;
}
}  // namespace

double Sine(double phase) {
  const auto& t = SineTable();
  double p = (phase - std::floor(phase)) * kTable;
  int i = static_cast<int>(p);
  // A tiny negative phase can round to exactly 1 after wrapping, giving p = 4096; the limit then
  // yields f = 1 and the last entry instead of a read past the end.
  if (i >= kTable) i = kTable - 1;
  double f = p - i;
  return t[i] + (t[i + 1] - t[i]) * f;
}

Wavetable::Wavetable(std::initializer_list<double> harmonics)
    : t_(kTable + 1, 0.0) {
  for (int i = 0; i <= kTable; ++i) {
    int h = 1;
    for (double a : harmonics) t_[i] += a * std::sin(kTau * h++ * i / kTable);
  }
}

double Wavetable::operator()(double phase) const {
  double p = (phase - std::floor(phase)) * kTable;
  int i = static_cast<int>(p);
  if (i >= kTable) i = kTable - 1;
  return t_[i] + (t_[i + 1] - t_[i]) * (p - i);
}

double MidiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// The hold counts from t = 0 and includes the attack. One release time after it, the level is down
// to about 37%.
double Envelope(double t, double attack, double hold, double release) {
  if (t < 0) return 0;
  double a = 1 - std::exp(-t / attack);
  if (t > hold) a *= std::exp(-(t - hold) / release);
  return a;
}

void Biquad::Set(double hz, double q, int kind) {
  double w = kTau * hz / kRate, cw = std::cos(w), sw = std::sin(w);
  double alpha = sw / (2 * q), a0 = 1 + alpha;
  if (kind == 0) {
    b0_ = (1 - cw) / 2 / a0;
    b1_ = (1 - cw) / a0;
    b2_ = b0_;
  } else {
    b0_ = alpha / a0;
    b1_ = 0;
    b2_ = -alpha / a0;
  }
  a1_ = -2 * cw / a0;
  a2_ = (1 - alpha) / a0;
}

Reverb::Reverb(double room, double damp)
    : feedback_(static_cast<float>(room)), damp_(static_cast<float>(damp)) {
  const int comb_len[4] = {1116, 1188, 1277, 1356};
  const int ap_len[2] = {556, 441};
  // The right channel's delays are 23 samples longer, so one mono input echoes differently on each
  // side and sounds wide.
  constexpr int kSpread = 23;
  for (int i = 0; i < 4; ++i) {
    cl_[i].buf.assign(comb_len[i], 0);
    cr_[i].buf.assign(comb_len[i] + kSpread, 0);
  }
  for (int i = 0; i < 2; ++i) {
    al_[i].buf.assign(ap_len[i], 0);
    ar_[i].buf.assign(ap_len[i] + kSpread, 0);
  }
}

float Reverb::Run(std::array<Comb, 4>& combs, std::array<Allpass, 2>& aps,
                  float x) {
  float sum = 0;
  for (Comb& c : combs) {
    float y = c.buf[c.i];
    c.store = y * (1 - damp_) + c.store * damp_;
    // The slot is read before it is overwritten, so the delay is the buffer's full length. The
    // low-passed store makes high tones die away sooner.
    c.buf[c.i] = x + c.store * feedback_;
    if (++c.i == c.buf.size()) c.i = 0;
    sum += y;
  }
  for (Allpass& a : aps) {
    float b = a.buf[a.i];
    float y = -sum + b;
    a.buf[a.i] = sum + b * 0.5f;
    if (++a.i == a.buf.size()) a.i = 0;
    sum = y;
  }
  return sum;
}

// Adds no samples, so the tail is heard only as far as the input carries trailing silence.
void Reverb::Process(const std::vector<float>& in, Stereo& out, double wet) {
  const float g = static_cast<float>(wet) * 0.25f;
  for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) {
    out.l[i] += g * Run(cl_, al_, in[i]);
    out.r[i] += g * Run(cr_, ar_, in[i]);
  }
}

void Finish(Stereo& s, double peak, double fade) {
  float max = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    max = std::max({max, std::fabs(s.l[i]), std::fabs(s.r[i])});
  const double gain = max > 0 ? peak / max : 1;
  const std::size_t n = s.size();
  const std::size_t f = std::min(n, static_cast<std::size_t>(fade * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    double g = gain;
    // With f = 0 this is never true, which also avoids dividing by zero.
    if (i + f >= n) {
      // Raised cosine down to exactly zero at the last sample.
      double t = static_cast<double>(n - 1 - i) / static_cast<double>(f);
      g *= 0.5 - 0.5 * std::cos(t * kTau / 2);
    }
    s.l[i] = static_cast<float>(s.l[i] * g);
    s.r[i] = static_cast<float>(s.r[i] * g);
  }
}

void SetLevel(Stereo& s, double rms_dbfs) {
  double sum = 0, max = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s.l[i]) * s.l[i] +
           static_cast<double>(s.r[i]) * s.r[i];
    max = std::max({max, std::fabs(double{s.l[i]}), std::fabs(double{s.r[i]})});
  }
  // Silent or empty input has no level to scale from and would divide by zero.
  if (sum <= 0) return;
  const double rms = std::sqrt(sum / (2.0 * static_cast<double>(s.size())));
  // A target of -20 dB is an RMS of 0.1, so a sound at 0.05 gets a gain of 2. The check below
  // throws before any sample has changed.
  const double gain = std::pow(10.0, rms_dbfs / 20) / rms;
  if (max * gain > kMaxPeak)
    throw std::runtime_error("a sound is too peaky for its level");
  for (std::size_t i = 0; i < s.size(); ++i) {
    s.l[i] = static_cast<float>(s.l[i] * gain);
    s.r[i] = static_cast<float>(s.r[i] * gain);
  }
}

Stereo MakeStereo(double seconds) {
  Stereo s;
  std::size_t n = static_cast<std::size_t>(seconds * kRate);
  s.l.assign(n, 0);
  s.r.assign(n, 0);
  return s;
}

}  // namespace gen

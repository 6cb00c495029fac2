#include "platform/sdl/mixer.h"

#include <SDL.h>

#include <algorithm>

namespace plat {

namespace {
// A channel is the slot in its low byte and the slot's play count above it,
// so an old handle no longer matches once the slot has started another play.
constexpr int SlotBits = 8;
constexpr Channel SlotMask = (Channel{1} << SlotBits) - 1;
static_assert(Mixer::Slots <= SlotMask,
              "the top slot number is kept for Silent");

Channel MakeChannel(int slot, std::uint64_t gen) {
  return (gen << SlotBits) | static_cast<Channel>(slot);
}
}  // namespace

int Mixer::SlotOf(Channel chn) {
  return static_cast<int>(chn & SlotMask);
}

Channel Mixer::Silent(std::uint64_t n) {
  return MakeChannel(static_cast<int>(SlotMask), n);
}

// Appends what the converter has ready to `out`; false when it fails.
static bool TakeConverted(SDL_AudioStream* stream, MixSound& out) {
  const int avail = SDL_AudioStreamAvailable(stream);
  if (avail <= 0) return avail == 0;
  const std::size_t old = out.samples.size();
  out.samples.resize(old +
                     static_cast<std::size_t>(avail) / sizeof(std::int16_t));
  const int got = SDL_AudioStreamGet(stream, out.samples.data() + old, avail);
  if (got < 0) return false;
  out.samples.resize(old +
                     static_cast<std::size_t>(got) / sizeof(std::int16_t));
  return true;
}

std::optional<MixSound> ConvertForMixer(Pcm pcm, int rate) {
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.rate <= 0 || rate <= 0)
    return std::nullopt;
  if (pcm.rate == rate) return MixSound{std::move(pcm.samples), pcm.channels};
  const std::size_t ch = static_cast<std::size_t>(pcm.channels);
  const std::size_t in_frames = pcm.samples.size() / ch;
  std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream(
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(pcm.channels),
                         pcm.rate, AUDIO_S16SYS,
                         static_cast<Uint8>(pcm.channels), rate),
      SDL_FreeAudioStream);
  if (!stream) return std::nullopt;
  // SDL's resampler keeps back its last stretch of output even when
  // flushed, so the sound goes in with a tail of silence that is cut off
  // again: every sound keeps its full length and nothing more. It goes in
  // in slices, taken out as they come, so the converter's own buffers stay
  // small and the output is the only full-length copy.
  const std::size_t pad = static_cast<std::size_t>(pcm.rate / 10 + 256);
  const std::size_t want =
      (in_frames * static_cast<std::size_t>(rate) + pcm.rate - 1) /
      static_cast<std::size_t>(pcm.rate);
  MixSound out{{}, pcm.channels};
  out.samples.reserve(ch * (want + 4096));
  constexpr std::size_t Slice = 16384;  // frames
  const std::vector<std::int16_t> silence(Slice * ch, 0);
  for (std::size_t at = 0; at < in_frames + pad; at += Slice) {
    const std::size_t n = std::min(Slice, in_frames + pad - at);
    const std::size_t real = at < in_frames ? std::min(n, in_frames - at) : 0;
    if (real > 0 &&
        SDL_AudioStreamPut(
            stream.get(), pcm.samples.data() + at * ch,
            static_cast<int>(real * ch * sizeof(std::int16_t))) != 0)
      return std::nullopt;
    if (n > real &&
        SDL_AudioStreamPut(
            stream.get(), silence.data(),
            static_cast<int>((n - real) * ch * sizeof(std::int16_t))) != 0)
      return std::nullopt;
    if (!TakeConverted(stream.get(), out)) return std::nullopt;
    if (out.FrameCount() >= want) break;
  }
  if (out.FrameCount() < want) {
    if (SDL_AudioStreamFlush(stream.get()) != 0 ||
        !TakeConverted(stream.get(), out))
      return std::nullopt;
  }
  out.samples.resize(ch * std::min(out.FrameCount(), want));
  out.samples.shrink_to_fit();
  return out;
}

Sound Mixer::Add(MixSound snd) {
  sounds_.push_back(std::make_unique<MixSound>(std::move(snd)));
  return static_cast<Sound>(sounds_.size());
}

Channel Mixer::Play(Sound snd) {
  if (snd < 1 || static_cast<std::size_t>(snd) > sounds_.size()) return 0;
  const MixSound* s = sounds_[static_cast<std::size_t>(snd) - 1].get();
  // A free slot, else the play with the least left to go: the long music
  // keeps playing when a burst of effects fills the table.
  int pick = 0;
  std::size_t least_left = SIZE_MAX;
  for (int i = 0; i < Slots; ++i) {
    const Slot& sl = slots_[i];
    if (!sl.snd) {
      pick = i;
      break;
    }
    const std::size_t left = sl.snd->FrameCount() - sl.pos;
    if (left < least_left) {
      least_left = left;
      pick = i;
    }
  }
  Slot& sl = slots_[pick];
  sl.snd = s;
  sl.pos = 0;
  ++sl.gen;
  return MakeChannel(pick, sl.gen);
}

bool Mixer::Playing(Channel chn) const {
  const int slot = SlotOf(chn);
  if (slot >= Slots || chn == 0) return false;
  const Slot& sl = slots_[static_cast<std::size_t>(slot)];
  return sl.snd && MakeChannel(slot, sl.gen) == chn;
}

void Mixer::Stop(Channel chn) {
  if (Playing(chn)) slots_[static_cast<std::size_t>(SlotOf(chn))].snd = nullptr;
}

void Mixer::StopAll() {
  for (Slot& sl : slots_) sl.snd = nullptr;
}

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  constexpr float Scale = 1.0f / 32768.0f;  // as SDL widens 16-bit samples
  for (Slot& sl : slots_) {
    if (!sl.snd) continue;
    const std::size_t left = sl.snd->FrameCount() - sl.pos;
    const std::size_t n = std::min(left, static_cast<std::size_t>(frames));
    const std::size_t ch = static_cast<std::size_t>(sl.snd->channels);
    const std::int16_t* src = sl.snd->samples.data() + ch * sl.pos;
    if (ch == 2) {
      for (std::size_t i = 0; i < 2 * n; ++i) out[i] += src[i] * Scale;
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        const float v = src[i] * Scale;
        out[2 * i] += v;
        out[2 * i + 1] += v;
      }
    }
    sl.pos += n;
    if (sl.pos >= sl.snd->FrameCount()) sl.snd = nullptr;
  }
  for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(frames); ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace plat

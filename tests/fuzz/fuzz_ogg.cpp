// The sound loader as the game uses it: decode the whole Ogg Vorbis file,
// then convert it to the mixer's float stereo at common device rates.
#include <cstddef>
#include <cstdint>

#include "fix_crc.h"
#include "platform/decode.h"
#include "platform/sdl/mixer.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size,
                                        std::size_t max_size);

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const auto pcm = plat::DecodeOgg(data, size);
  if (!pcm) return 0;
  Check(pcm->rate > 0 && (pcm->channels == 1 || pcm->channels == 2));
  Check(!pcm->samples.empty() && pcm->samples.size() % pcm->channels == 0);
  for (int rate : {48000, 22050}) {
    const auto snd = plat::ConvertForMixer(*pcm, rate);
    if (snd) Check(snd->frames.size() % 2 == 0);
  }
  return 0;
}

// Mutates as usual, then mostly puts the page checksums right.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data,
                                               std::size_t size,
                                               std::size_t max_size,
                                               unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, max_size);
  if (seed % 8 != 0) fuzz::FixOggCrcs(data, size);
  return size;
}

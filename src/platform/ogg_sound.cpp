// Ogg Vorbis sounds decoded completely into 16-bit samples.
#include <vorbis/vorbisfile.h>

#include <cstring>

#include "platform/decode.h"

namespace plat {

namespace {

// The music is about a minute and a half long; ten minutes is beyond
// anything we ship and keeps a lying header from eating memory.
constexpr long long MaxSeconds = 600;
// Sampling rates a real sound can have; a lying header beyond them makes
// the converter to the device's rate fail inside SDL, which leaks.
constexpr long MinRate = 1000;
constexpr long MaxRate = 192000;

struct Source {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

std::size_t ReadCb(void* out, std::size_t item, std::size_t n, void* user) {
  auto* src = static_cast<Source*>(user);
  if (item == 0) return 0;
  const std::size_t want = item * n;
  const std::size_t left = src->size - src->pos;
  const std::size_t got = want < left ? want : left;
  std::memcpy(out, src->data + src->pos, got);
  src->pos += got;
  return got / item;
}

// The granule position of the file's last page: the sound's length in
// frames as the file claims it, or -1 when there is no page.
long long LastGranule(const std::uint8_t* d, std::size_t n) {
  for (std::size_t i = n < 27 ? 0 : n - 27 + 1; i-- > 0;) {
    if (std::memcmp(d + i, "OggS", 4) != 0) continue;
    std::uint64_t g = 0;
    for (int k = 7; k >= 0; --k) g = g << 8 | d[i + 6 + k];
    return static_cast<long long>(g);
  }
  return -1;
}

// Owns an opened OggVorbis_File.
struct OpenFile {
  OggVorbis_File vf{};
  ~OpenFile() { ov_clear(&vf); }
};

}  // namespace

std::optional<Pcm> DecodeOgg(const std::uint8_t* data, std::size_t size) {
  if (!data || size == 0) return std::nullopt;
  Source src{data, size, 0};
  // Opened as a stream, without seeking: the sound is read once from start
  // to end anyway, and libvorbisfile's scan of a seekable file leaks memory
  // when that scan fails on some damaged files.
  const ov_callbacks cb{ReadCb, nullptr, nullptr, nullptr};
  OpenFile f;
  if (ov_open_callbacks(&src, &f.vf, nullptr, 0, cb) != 0) {
    // A failed open has already cleared the file; leave it zeroed so the
    // destructor's ov_clear finds nothing to free.
    std::memset(&f.vf, 0, sizeof f.vf);
    return std::nullopt;
  }
  const vorbis_info* vi = ov_info(&f.vf, -1);
  if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate < MinRate ||
      vi->rate > MaxRate)
    return std::nullopt;

  Pcm pcm;
  pcm.rate = static_cast<int>(vi->rate);
  pcm.channels = vi->channels;
  const long long max_frames = MaxSeconds * pcm.rate;
  // A claim of hours of sound is refused before decoding any of it.
  const long long claimed = LastGranule(data, size);
  if (claimed > max_frames) return std::nullopt;
  // Room for the whole sound as the file tells its length: a buffer that
  // grew as it filled would briefly hold the music twice over.
  if (claimed > 0)
    pcm.samples.reserve(static_cast<std::size_t>(claimed) *
                        static_cast<std::size_t>(pcm.channels));

  char buf[8192];
  for (;;) {
    int section = 0;
    const long got = ov_read(&f.vf, buf, sizeof buf, 0, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the stream; the rest still plays
    if (got < 0) return std::nullopt;
    // A chained file may switch format midway; we play only one format.
    const vorbis_info* now = ov_info(&f.vf, section);
    if (!now || now->channels != pcm.channels || now->rate != vi->rate)
      return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(got) / 2;
    const std::size_t old = pcm.samples.size();
    if (static_cast<long long>((old + n) / pcm.channels) > max_frames)
      return std::nullopt;
    pcm.samples.resize(old + n);
    // ov_read was asked for little-endian samples; assemble them bytewise so
    // the result does not depend on this machine's byte order.
    for (std::size_t i = 0; i < n; ++i) {
      const auto lo = static_cast<std::uint8_t>(buf[2 * i]);
      const auto hi = static_cast<std::uint8_t>(buf[2 * i + 1]);
      pcm.samples[old + i] = static_cast<std::int16_t>(lo | (hi << 8));
    }
  }
  if (pcm.samples.empty()) return std::nullopt;
  return pcm;
}

}  // namespace plat

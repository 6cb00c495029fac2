// Both formats guard their chunks and pages with checksums, so nearly every
// blind mutation would die at the first checksum and never reach the
// decoder proper. These helpers put the checksums right again after a
// mutation: the decoder then sees lying sizes, rates and pixel data.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
         std::uint32_t{p[2]} << 8 | p[3];
}

inline void PutBe32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

// zlib's CRC-32 (reflected 0xedb88320), as PNG chunks carry it.
inline std::uint32_t PngCrc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
  }
  return c ^ 0xffffffffu;
}

// Ogg's CRC-32: polynomial 0x04c11db7, not reflected, starting at zero.
inline std::uint32_t OggCrc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= std::uint32_t{p[i]} << 24;
    for (int k = 0; k < 8; ++k) c = (c << 1) ^ (0x04c11db7u & (0u - (c >> 31)));
  }
  return c;
}

// Walks the chunks after the signature: length, type, data, CRC.
inline void FixPngCrcs(std::uint8_t* d, std::size_t size) {
  std::size_t pos = 8;
  while (pos + 12 <= size) {
    const std::uint32_t len = Be32(d + pos);
    if (len > size - pos - 12) break;
    PutBe32(d + pos + 8 + len, PngCrc(d + pos + 4, 4 + std::size_t{len}));
    pos += 12 + std::size_t{len};
  }
}

// Walks the pages: a 27-byte header, the lacing table, the body; the CRC is
// taken with its own field zeroed.
inline void FixOggCrcs(std::uint8_t* d, std::size_t size) {
  std::size_t pos = 0;
  while (pos + 27 <= size) {
    if (d[pos] != 'O' || d[pos + 1] != 'g' || d[pos + 2] != 'g' ||
        d[pos + 3] != 'S') {
      ++pos;
      continue;
    }
    const std::size_t segs = d[pos + 26];
    if (pos + 27 + segs > size) break;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segs; ++i) body += d[pos + 27 + i];
    const std::size_t len = 27 + segs + body;
    if (len > size - pos) break;
    for (int i = 0; i < 4; ++i) d[pos + 22 + i] = 0;
    const std::uint32_t crc = OggCrc(d + pos, len);
    // Stored little-endian.
    for (int i = 0; i < 4; ++i)
      d[pos + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    pos += len;
  }
}

}  // namespace fuzz

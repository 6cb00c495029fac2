// The picture loader as the game uses it: decode (with the black mask for
// pictures without alpha), then cut the strip into the butterflies' cells.
#include <cstddef>
#include <cstdint>

#include "fix_crc.h"
#include "platform/decode.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size,
                                        std::size_t max_size);

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckCells(const std::vector<plat::Pixels>& cells, int w, int h) {
  for (const auto& c : cells)
    Check(c.w == w && c.h == h && c.rgba.size() == std::size_t(w) * h * 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const auto px = plat::DecodePng(data, size);
  if (!px) return 0;
  Check(px->w > 0 && px->h > 0 &&
        px->rgba.size() == std::size_t(px->w) * px->h * 4);
  // The butterflies' strips: 12 cells of 60 x 70.
  const auto strip = plat::CutCells(*px, 60, 70, 0, 12);
  Check(strip.empty() || strip.size() == 12);
  CheckCells(strip, 60, 70);
  // Cells sized from the picture itself, so small pictures get cut too.
  const int w = px->w / 3 + 1, h = px->h / 2 + 1;
  const auto cells = plat::CutCells(*px, w, h, 1, 2);
  CheckCells(cells, w, h);
  return 0;
}

// Mutates as usual, then mostly puts the chunk checksums right.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data,
                                               std::size_t size,
                                               std::size_t max_size,
                                               unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, max_size);
  if (seed % 8 != 0) fuzz::FixPngCrcs(data, size);
  return size;
}

// Decoding of the game's files into plain memory, free of any window or
// audio device: pictures through libpng, sounds through libvorbisfile.
// Used by the SDL platform, the asset checks and the fuzzers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/rect.h"

namespace plat {

// 8-bit RGBA, rows top to bottom, no padding.
struct Pixels {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> rgba;
};

// Any PNG (palette, grey, 16-bit, with or without alpha) to 8-bit RGBA.
// A picture without an alpha channel is masked: pure black becomes
// transparent and takes the mean colour of its non-black 3 x 3 neighbours.
// Refuses pictures too large to be sane; nullopt on any decoding error.
std::optional<Pixels> DecodePng(const std::uint8_t* data, std::size_t size);

// The mask rule on its own: every (0,0,0) pixel becomes alpha 0 with the
// mean colour of its non-black neighbours; every other pixel alpha 255.
void MaskBlack(Pixels& px);

// Where `count` cells of w x h lie in a pw x ph picture, starting at cell
// `first`, left to right and row by row. Empty when the picture holds fewer
// whole cells than needed.
std::vector<Rect> CellRects(int pw, int ph, int w, int h, int first, int count);

// Cuts those cells out of the picture.
std::vector<Pixels> CutCells(const Pixels& px, int w, int h, int first,
                             int count);

// 16-bit interleaved samples at the file's own rate, 1 or 2 channels.
struct Pcm {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
};

// A whole Ogg Vorbis file; nullopt on any error, on more than two channels
// or on a sound too long to be sane.
std::optional<Pcm> DecodeOgg(const std::uint8_t* data, std::size_t size);

}  // namespace plat

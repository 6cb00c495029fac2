// PNG pictures to 8-bit RGBA through libpng; pictures without alpha get the
// black mask (pixels.cpp).
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/decode.h"

namespace plat {

namespace {

// Larger than any picture of the game by far, small enough that a hostile
// header cannot make us allocate gigabytes.
constexpr png_uint_32 MaxSide = 8192;
constexpr png_alloc_size_t MaxChunk = 4u << 20;

struct Source {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  if (n > src->size - src->pos) png_error(png, "truncated");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

[[noreturn]] void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// Everything that may longjmp happens in here. The function owns no object
// with a destructor: the pixels and row pointers belong to the caller, so a
// jump out of libpng skips nothing that needs cleaning up.
bool ReadPng(png_structp png, png_infop info, Pixels* out,
             std::vector<png_bytep>* rows, bool* has_alpha) {
  if (setjmp(png_jmpbuf(png))) return false;

  png_set_user_limits(png, MaxSide, MaxSide);
  png_set_chunk_malloc_max(png, MaxChunk);
  png_read_info(png, info);

  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  *has_alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || trns;

  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
    png_set_expand_gray_1_2_4_to_8(png);
  if (trns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (!*has_alpha) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  if (png_get_rowbytes(png, info) != std::size_t{w} * 4) return false;
  out->w = static_cast<int>(w);
  out->h = static_cast<int>(h);
  out->rgba.resize(std::size_t{w} * h * 4);
  rows->resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    (*rows)[y] = out->rgba.data() + std::size_t{y} * w * 4;
  png_read_image(png, rows->data());
  return true;
}

}  // namespace

std::optional<Pixels> DecodePng(const std::uint8_t* data, std::size_t size) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return std::nullopt;

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                           OnError, OnWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  Source src{data, size, 0};
  png_set_read_fn(png, &src, ReadFromMemory);

  Pixels px;
  std::vector<png_bytep> rows;
  bool has_alpha = false;
  bool ok = false;
  try {
    ok = ReadPng(png, info, &px, &rows, &has_alpha);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return std::nullopt;
  if (!has_alpha) MaskBlack(px);
  return px;
}

}  // namespace plat

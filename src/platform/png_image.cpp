// PNG pictures to 8-bit RGBA through libpng, the black mask of pictures
// without alpha, and the cutting of strips into cells.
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

void MaskBlack(Pixels& px) {
  const int w = px.w, h = px.h;
  auto at = [&](int x, int y) {
    return px.rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
  };
  auto black = [](const std::uint8_t* p) {
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  };
  // Remember which pixels were black before any of them takes a colour, so
  // a black pixel never averages in a neighbour that was black too.
  std::vector<std::uint8_t> was_black(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      was_black[std::size_t(y) * w + x] = black(at(x, y));

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = at(x, y);
      if (!was_black[std::size_t(y) * w + x]) {
        p[3] = 255;
        continue;
      }
      // The colour a transparent pixel keeps is what bilinear sampling blends
      // in at the picture's edge; taking the neighbours' colour avoids a dark
      // fringe around every sprite.
      int sum[3] = {0, 0, 0};
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          if (was_black[std::size_t(ny) * w + nx]) continue;
          const std::uint8_t* q = at(nx, ny);
          for (int c = 0; c < 3; ++c) sum[c] += q[c];
          ++n;
        }
      }
      for (int c = 0; c < 3; ++c)
        p[c] = n ? static_cast<std::uint8_t>((sum[c] + n / 2) / n) : 0;
      p[3] = 0;
    }
  }
}

std::vector<Pixels> CutCells(const Pixels& px, int w, int h, int first,
                             int count) {
  if (w <= 0 || h <= 0 || first < 0 || count <= 0) return {};
  const int cols = px.w / w;
  const int rows = px.h / h;
  if (static_cast<long long>(cols) * rows <
      static_cast<long long>(first) + count)
    return {};
  std::vector<Pixels> cells;
  cells.reserve(count);
  for (int k = first; k < first + count; ++k) {
    const int cx = (k % cols) * w, cy = (k / cols) * h;
    Pixels c;
    c.w = w;
    c.h = h;
    c.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* src =
          px.rgba.data() + (std::size_t(cy + y) * px.w + cx) * 4;
      std::memcpy(c.rgba.data() + std::size_t(y) * w * 4, src,
                  std::size_t(w) * 4);
    }
    cells.push_back(std::move(c));
  }
  return cells;
}

}  // namespace plat

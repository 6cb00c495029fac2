// A small Windows program of our own that uses each library the game needs,
// linked statically: SDL2 opens a window and reads back what it drew,
// libpng writes a picture through zlib and reads it back, libogg carries a
// packet through a page, libvorbis names itself. One line a library on
// stdout; exit code 0 only when every one works.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <ogg/ogg.h>
#include <png.h>
#include <vorbis/codec.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 8;
constexpr int kWindowSide = 64;
constexpr Uint8 kRed = 200, kGreen = 100, kBlue = 50;

// Returns false whatever it is given, so a check can report and give up in one statement. Failures
// go to stderr, which leaves stdout to the success lines.
bool Fail(const char* what, const char* why = "") {
  std::fprintf(stderr, "FAIL %s %s\n", what, why);
  return false;
}

bool PngRoundTrip() {
  // The 256 bytes step by 7 and wrap at 256, so index 37 holds 259 - 256 = 3. As 7 is odd, every
  // byte value occurs once, alpha included.
  std::vector<png_byte> pixels(kSide * kSide * 4);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<png_byte>(i * 7);
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = kSide;
  out.height = kSide;
  out.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only works out the encoded length and stores it in size. The second
  // call takes size as the buffer's capacity, so the two calls must get the same image and pixels.
  if (!png_image_write_to_memory(&out, nullptr, &size, 0, pixels.data(), 0,
                                 nullptr))
    return Fail("libpng: sizing", out.message);
  std::vector<png_byte> file(size);
  if (!png_image_write_to_memory(&out, file.data(), &size, 0, pixels.data(), 0,
                                 nullptr))
    return Fail("libpng: writing", out.message);
  png_image in{};
  in.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&in, file.data(), size))
    return Fail("libpng: reading", in.message);
  // The output format has to be set between begin and finish, and before PNG_IMAGE_SIZE, which
  // derives the buffer length from it: 8 * 8 * 4 = 256 bytes here.
  in.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> back(PNG_IMAGE_SIZE(in));
  if (!png_image_finish_read(&in, nullptr, back.data(), 0, nullptr))
    return Fail("libpng: decoding", in.message);
  if (back != pixels) return Fail("libpng: the pixels read back differ");
  std::printf("libpng %s with zlib %s: a %lu-byte picture read back\n",
              png_libpng_ver, zlibVersion(), static_cast<unsigned long>(size));
  return true;
}

bool OggCarriesAPacket() {
  unsigned char data[] = "a packet";
  ogg_stream_state out{}, in{};
  ogg_sync_state sync{};
  // Both streams carry serial number 1, because ogg_stream_pagein refuses a page with another
  // serial.
  ogg_stream_init(&out, 1);
  ogg_stream_init(&in, 1);
  ogg_sync_init(&sync);
  ogg_packet packet{};
  packet.packet = data;
  packet.bytes = sizeof data;
  packet.b_o_s = 1;
  ogg_page page{};
  // Flushing forces the page out at once instead of waiting for more data to fill it.
  bool ok = ogg_stream_packetin(&out, &packet) == 0 &&
            ogg_stream_flush(&out, &page) != 0;
  if (ok) {
    // Header and body lie in separate buffers, while the sync layer reads one run of bytes, so
    // they are joined in that order.
    const long total = page.header_len + page.body_len;
    char* buffer = ogg_sync_buffer(&sync, total);
    std::memcpy(buffer, page.header, page.header_len);
    std::memcpy(buffer + page.header_len, page.body, page.body_len);
    ogg_sync_wrote(&sync, total);
    ogg_page read{};
    ogg_packet got{};
    // Each step feeds the next, and && stops at the first that fails. The comparison must precede
    // the clears below, since got.packet points into the stream's own storage.
    ok = ogg_sync_pageout(&sync, &read) == 1 &&
         ogg_stream_pagein(&in, &read) == 0 &&
         ogg_stream_packetout(&in, &got) == 1 && got.bytes == packet.bytes &&
         std::memcmp(got.packet, data, sizeof data) == 0;
  }
  ogg_stream_clear(&out);
  ogg_stream_clear(&in);
  ogg_sync_clear(&sync);
  if (!ok) return Fail("libogg: the packet did not come back");
  std::printf("libogg: a packet through a page and back\n");
  std::printf("libvorbis: %s\n", vorbis_version_string());
  return true;
}

struct SdlQuit {
  ~SdlQuit() { SDL_Quit(); }
};
struct WindowGone {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererGone {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

bool SdlDraws() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init", SDL_GetError());
  // Declared before the window and renderer so that it is destroyed after them: renderer, window,
  // then SDL_Quit, on early returns too.
  SdlQuit quit;
  std::unique_ptr<SDL_Window, WindowGone> window(
      SDL_CreateWindow("libs", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kWindowSide, kWindowSide, 0));
  if (!window) return Fail("SDL_CreateWindow", SDL_GetError());
  std::unique_ptr<SDL_Renderer, RendererGone> renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) return Fail("SDL_CreateRenderer", SDL_GetError());
  SDL_SetRenderDrawColor(renderer.get(), kRed, kGreen, kBlue, 255);
  SDL_RenderClear(renderer.get());
  const SDL_Rect corner{0, 0, 1, 1};
  Uint32 pixel = 0;
  // Read before any present, after which the back buffer's contents are no longer guaranteed.
  if (SDL_RenderReadPixels(renderer.get(), &corner, SDL_PIXELFORMAT_RGB888,
                           &pixel, sizeof pixel) != 0)
    return Fail("SDL_RenderReadPixels", SDL_GetError());
  // 200, 100 and 50 pack to 0xC86432. The mask drops the top byte, which RGB888 leaves unused.
  const Uint32 want = Uint32{kRed} << 16 | Uint32{kGreen} << 8 | kBlue;
  if ((pixel & 0xffffff) != want) return Fail("SDL: the pixel read back");
  SDL_version v;
  SDL_GetVersion(&v);
  std::printf("SDL %d.%d.%d: a window on the %s driver, its pixel read back\n",
              v.major, v.minor, v.patch, SDL_GetCurrentVideoDriver());
  return true;
}

}  // namespace

int main() {
  // Separate variables let all three checks run and report even when an earlier one fails.
  const bool png = PngRoundTrip();
  const bool ogg = OggCarriesAPacket();
  const bool sdl = SdlDraws();
  std::fflush(stdout);
  return png && ogg && sdl ? 0 : 1;
}

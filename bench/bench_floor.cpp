// The floor: what any program showing this game's scene has to pay, written
// straight against SDL, libpng and libvorbisfile. It starts SDL the way the
// game does (window, renderer, canvas texture, audio device), decodes the
// same 29 pictures and 5 sounds, and draws the same scene with the same
// number and kinds of texture draws: background, ten rotated butterflies,
// the panel, ten icons, nine collected pictures and the net, into the canvas
// that is then copied to the window.
//
//   bench_floor startup | frames N | play S | pacing N
#include <SDL.h>
#include <png.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "assets.h"
#include "interpose.h"
#include "layout.h"
#include "stats.h"

namespace {

// Window, logical size and canvas share this size, so the final copy to the window is not scaled.
constexpr int W = 863, H = 600;

struct SdlFree {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
// unique_ptr skips a null handle, so the deleter never has to check for one.
template <typename T>
using Own = std::unique_ptr<T, SdlFree>;

// Shuts SDL down after everything else; closes the audio device first.
struct SdlRuntime {
  // SDL returns 0 when no device could be opened, so 0 stands for none here.
  SDL_AudioDeviceID dev = 0;
  ~SdlRuntime() {
    if (dev) SDL_CloseAudioDevice(dev);
    SDL_Quit();
  }
};

// `own` frees the texture and `t` is the same pointer for drawing. The texture itself does not
// move when a Tex is moved into a vector, so `t` stays valid there. A null `t` means loading
// failed.
struct Tex {
  Own<SDL_Texture> own;
  SDL_Texture* t = nullptr;
  int w = 0, h = 0;
};

// Gives an empty Tex on failure, which main detects by its null `t`.
Tex LoadPicture(SDL_Renderer* r, const std::string& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
  // The format has to be set between the two libpng calls: PNG_IMAGE_SIZE depends on it, and the
  // second call converts the picture to it, whatever the file holds.
  img.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> px(PNG_IMAGE_SIZE(img));
  // A row stride of 0 asks for rows without padding, which is why the upload below can use a pitch
  // of w * 4 bytes.
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return {};
  Tex t;
  t.own.reset(SDL_CreateTexture(
      r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
      static_cast<int>(img.width), static_cast<int>(img.height)));
  t.t = t.own.get();
  t.w = static_cast<int>(img.width);
  t.h = static_cast<int>(img.height);
  if (!t.t) return {};
  SDL_UpdateTexture(t.t, nullptr, px.data(), t.w * 4);
  SDL_SetTextureBlendMode(t.t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.t, SDL_ScaleModeLinear);
  return t;
}

// Gives interleaved 16-bit samples, or an empty vector if the file does not open.
std::vector<std::int16_t> LoadSound(const std::string& path) {
  std::vector<std::int16_t> pcm;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return pcm;
  // Declared only after a successful open, so that ov_clear runs on a filled-in handle; it also
  // closes the file.
  struct Clear {
    OggVorbis_File* f;
    ~Clear() { ov_clear(f); }
  } clear{&vf};
  char buf[8192];
  int section = 0;
  long got;
  // The arguments ask for little-endian, two-byte, signed samples. ov_read returns a count of
  // bytes, 0 at the end or a negative error; both of the latter end the loop and keep what was
  // decoded.
  while ((got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) {
    const std::size_t old = pcm.size();
    // Bytes become samples: 4096 bytes read add 2048 elements.
    pcm.resize(old + static_cast<std::size_t>(got) / 2);
    std::memcpy(pcm.data() + old, buf, static_cast<std::size_t>(got));
  }
  return pcm;
}

// The music, played by the audio thread as it is.
struct Music {
  // Borrowed, not owned; while it is null, Fill writes silence.
  const std::vector<std::int16_t>* pcm = nullptr;
  std::size_t pos = 0;
};

// Runs on SDL's audio thread. `len` counts bytes: 1024 stereo frames of floats are 8192 bytes, so
// n is 2048.
void Fill(void* user, Uint8* stream, int len) {
  auto* m = static_cast<Music*>(user);
  auto* out = reinterpret_cast<float*>(stream);
  const int n = len / static_cast<int>(sizeof(float));
  for (int i = 0; i < n; ++i) {
    if (!m->pcm || m->pcm->empty()) {
      out[i] = 0;
      continue;
    }
    // Scales to the float range: -32768 becomes -1.0 and 16384 becomes 0.5.
    out[i] = (*m->pcm)[m->pos] * (1.0f / 32768);
    // Wrapping to the first sample loops the music without a gap, even in the middle of a buffer.
    if (++m->pos >= m->pcm->size()) m->pos = 0;
  }
}

// Borrows the renderer and canvas but owns its pictures. Draw expects the canvas to be the render
// target on entry and makes it so again before it returns.
struct Scene {
  SDL_Renderer* r;
  SDL_Texture* canvas;
  Tex bckg, panel, net;
  std::vector<Tex> strips, icons;

  // The frame k of the scene, then the canvas to the window.
  void Draw(long long k) {
    const auto plain = [&](const Tex& t, const SDL_Rect* src, float x, float y,
                           int w, int h) {
      SDL_SetTextureColorMod(t.t, 255, 255, 255);
      const SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
      SDL_RenderCopyF(r, t.t, src, &dst);
    };
    plain(bckg, nullptr, 0, 0, bckg.w, bckg.h);
    const int cw = 60, ch = 70;
    const float fw = cw, fh = ch, hw = fw / 2, hh = fh / 2;
    for (int i = 0; i < 10; ++i) {
      const Tex& s = strips[static_cast<std::size_t>(i)];
      // Each of the 12 strip pictures lasts four frames, and `i` shifts the butterflies against
      // each other. At k = 47, i = 3: (11 + 3) % 12 = 2, so the source starts at x = 120.
      const SDL_Rect src{static_cast<int>((k / 4 + i) % 12) * cw, 0, cw, ch};
      // Radians along an ellipse around (400, 300): 0.01 a frame makes a round in about 628
      // frames, and the butterflies sit one radian apart.
      const double a = 0.01 * static_cast<double>(k) + i;
      const SDL_FRect dst{static_cast<float>(400 + 300 * std::cos(a)) - hw,
                          static_cast<float>(300 + 220 * std::sin(a)) - hh, fw,
                          fh};
      // The pivot is relative to the destination rectangle, so this turns the butterfly about its
      // own middle.
      const SDL_FPoint c{hw, hh};
      SDL_SetTextureColorMod(s.t, 255, 255, 255);
      SDL_RenderCopyExF(r, s.t, &src, &dst,
                        30.0 * i + static_cast<double>(k % 360), &c,
                        SDL_FLIP_NONE);
    }
    plain(panel, nullptr, 800, 0, panel.w, panel.h);
    for (int i = 0; i < 10; ++i) {
      const Tex& ic = icons[static_cast<std::size_t>(i)];
      // Rows are 60 pixels apart and centred on x = 832; the last icon's centre is at y = 50 + 540
      // = 590.
      const float row = static_cast<float>(60 * i);
      plain(ic, nullptr, 832.0f - static_cast<float>(ic.w) / 2,
            50.0f + row - static_cast<float>(ic.h) / 2, ic.w, ic.h);
      if (i < 9) {
        const SDL_Rect src{0, 0, cw, ch};
        plain(strips[static_cast<std::size_t>(i)], &src, 832.0f - hw,
              22.0f + row - hh, cw, ch);
      }
    }
    // The net's centre slides from x = 380 to 579 in 200 frames, then jumps back.
    plain(net, nullptr,
          380.0f + static_cast<float>(k % 200) - static_cast<float>(net.w) / 2,
          300.0f - static_cast<float>(net.h) / 2, net.w, net.h);
    SDL_Event ev;
    // Emptying the queue each frame keeps SDL pumping window events; the events themselves are
    // ignored.
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, canvas, nullptr, nullptr);
    SDL_RenderPresent(r);
    // The next Draw starts by painting the background without choosing a target, so it must find
    // the canvas set.
    SDL_SetRenderTarget(r, canvas);
  }
};

// Takes a moment on the monotonic clock, not a duration. A moment already past returns at once,
// and a sleep cut short by a signal resumes towards the same deadline.
void SleepUntil(std::int64_t ns) {
  timespec ts{static_cast<time_t>(ns / 1000000000),
              static_cast<long>(ns % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: bench_floor startup | frames N | play S | pacing N\n",
               stderr);
    return 2;
  }
  const std::string mode = argv[1];
  const double arg = argc > 2 ? std::atof(argv[2]) : 0;
  // Relative file names are looked up from the program's own folder, wherever it was started.
  if (char* base = SDL_GetBasePath()) {
    if (chdir(base) != 0) return 1;
    SDL_free(base);
  }
  // Must precede the renderer's creation; with vsync on, presenting would wait for the display and
  // hide the cost of a frame.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  // Declared before `sdl` so that it is destroyed after it: the audio device, whose callback holds
  // this address, is closed first.
  Music music;
  SdlRuntime sdl;
  // A reference, so that the destructor of `sdl` sees the device opened below.
  SDL_AudioDeviceID& dev = sdl.dev;
  // Sound is optional: on failure `dev` stays 0 and the run goes on silently.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Fill;
    want.userdata = &music;
    SDL_AudioSpec have{};
    // Only the rate may differ from the request, so Fill can count on stereo floats. The device
    // opens paused.
    dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                              SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, W, H, 0);
  SDL_Renderer* r = SDL_CreateRenderer(
      win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!win || !r) return 1;
  SDL_RenderSetLogicalSize(r, W, H);
  Own<SDL_Texture> own_canvas(SDL_CreateTexture(
      r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H));
  SDL_Texture* canvas = own_canvas.get();
  if (!canvas) return 1;
  // The canvas covers what is under it, so copying it needs no blending.
  SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(r, canvas);
  // Shows a plain window before the slow loading starts.
  SDL_SetRenderDrawColor(r, 200, 180, 150, 255);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderCopy(r, canvas, nullptr, nullptr);
  SDL_RenderPresent(r);
  SDL_SetRenderTarget(r, canvas);

  Scene s{r, canvas, {}, {}, {}, {}, {}};
  // The audio thread reads the music: stop it before the sounds go.
  struct Pause {
    SDL_AudioDeviceID dev;
    // Pausing takes the device's lock, so a running callback finishes first and none reads samples
    // afterwards.
    ~Pause() {
      if (dev) SDL_PauseAudioDevice(dev, 1);
    }
  };
  s.net = LoadPicture(r, assets::Path(assets::Pic::Net));
  s.bckg = LoadPicture(r, assets::Path(assets::Pic::Background));
  s.panel = LoadPicture(r, assets::Path(assets::Pic::Panel));
  // Draw indexes strips and icons from 0 to 9, so it needs at least ten species.
  for (int n = 0; n < layout::SpeciesCnt; ++n) {
    s.strips.push_back(LoadPicture(r, assets::Path(assets::Pic::Strip, n)));
    s.icons.push_back(LoadPicture(r, assets::Path(assets::Pic::Icon, n)));
  }
  std::vector<std::vector<std::int16_t>> sounds;
  // Must follow `sounds`: locals are destroyed in reverse order, so the pause comes before the
  // samples are freed.
  const Pause pause{dev};
  // sounds[0], the music, plays through the run.
  static_assert(assets::Sounds[0].role == assets::Snd::Music);
  for (const assets::SoundFile& snd : assets::Sounds)
    sounds.push_back(LoadSound(snd.path));
  for (const Tex& t : s.strips)
    if (!t.t) return 1;
  if (!s.net.t || !s.bckg.t || !s.panel.t || sounds[0].empty()) return 1;
  SDL_LockAudioDevice(dev);
  music.pcm = &sounds[0];
  SDL_UnlockAudioDevice(dev);
  if (dev) SDL_PauseAudioDevice(dev, 0);

  // Counts on through warm-up and measurement, so the animation never restarts.
  long long k = 0;
  s.Draw(k++);
  std::printf("startup_ms=%.2f\n", bench::MsSinceProcessStart());

  if (mode == "frames") {
    // Sixty warm-up frames stay outside the timing.
    for (int i = 0; i < 60; ++i) s.Draw(k++);
    const long long n = static_cast<long long>(arg);
    const std::int64_t start = bench::NowNs();
    for (long long i = 0; i < n; ++i) s.Draw(k++);
    std::printf("frame_ms=%.4f\n", static_cast<double>(bench::NowNs() - start) /
                                       1e6 / static_cast<double>(n));
  } else if (mode == "play") {
    const double period = 1e9 / 60;
    std::int64_t start = bench::NowNs();
    for (int i = 0; i < 60; ++i) {
      s.Draw(k++);
      // Deadlines are counted from `start`, not from the last wake-up, so oversleeping does not
      // add up.
      SleepUntil(start + static_cast<std::int64_t>((i + 1) * period));
    }
    start = bench::NowNs();
    const double c0 = bench::CpuSeconds();
    long long i = 0;
    while (bench::NowNs() - start < static_cast<std::int64_t>(arg * 1e9)) {
      s.Draw(k++);
      SleepUntil(start +
                 static_cast<std::int64_t>(static_cast<double>(++i) * period));
    }
    // Processor seconds per second of wall time: 0.5 s used in 10 s prints 0.05000.
    std::printf("play_cpu_frac=%.5f\n",
                (bench::CpuSeconds() - c0) /
                    (static_cast<double>(bench::NowNs() - start) / 1e9));
  } else if (mode == "pacing") {
    // Frames on the 60 Hz grid; a late one is drawn at once and the grid
    // goes on.
    const double period = 1e9 / 60;
    const std::int64_t start = bench::NowNs();
    for (int i = 0; i < 60; ++i) {
      s.Draw(k++);
      SleepUntil(start + static_cast<std::int64_t>((i + 1) * period));
    }
    // Switched on after the warm-up, so only the measured frames are stamped.
    bench::H().stamp = true;
    const long long n = static_cast<long long>(arg);
    // Starting at 60 continues the warm-up's grid: the first deadline here is 61 periods after
    // `start`.
    for (long long i = 60; i < 60 + n; ++i) {
      s.Draw(k++);
      SleepUntil(start + static_cast<std::int64_t>(static_cast<double>(i + 1) *
                                                   period));
    }
    bench::H().stamp = false;
    const bench::Intervals iv = bench::FitIntervals(bench::H().stamps_ns);
    std::printf("intervals_16_17=%.4f late_frames=%d\n", iv.within, iv.late);
  } else if (mode != "startup") {
    // An unknown mode is noticed only here, after the start-up time has been printed.
    return 2;
  }
  std::printf("peak_kb=%ld\n", bench::PeakKb());
  return 0;
}

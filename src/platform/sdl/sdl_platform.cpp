// The platform on SDL2. The game draws into an 863 x 600 canvas texture that
// keeps its content between frames; Flip paces the frame and shows the
// canvas scaled to the window.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/box_route.h"
#include "platform/chance.h"
#include "platform/data_dir.h"
#include "platform/decode.h"
#include "platform/font8x16.h"
#include "platform/glyphs.h"
#include "platform/letterbox.h"
#include "platform/msgbox.h"
#include "platform/opaque.h"
#include "platform/pacing.h"
#include "platform/platform_base.h"
#include "platform/read_file.h"
#include "platform/repaint.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/events.h"
#include "platform/sdl/gl_probe.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/x11_errors.h"

namespace plat {

namespace {

struct DestroyWindow {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct DestroyRenderer {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct DestroyTexture {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using WindowPtr = std::unique_ptr<SDL_Window, DestroyWindow>;
using RendererPtr = std::unique_ptr<SDL_Renderer, DestroyRenderer>;
using TexturePtr = std::unique_ptr<SDL_Texture, DestroyTexture>;

// Shuts SDL down when the platform goes, after everything else.
struct SdlRuntime {
  ~SdlRuntime() { SDL_Quit(); }
};

struct Picture {
  std::vector<TexturePtr> cells;
  int w = 0, h = 0;
  float hx = 0, hy = 0;  // the handle, from the cell's top-left
};

std::int64_t NowMs() {
  return MonotonicNs() / 1000000;
}

class SdlPlatform final : public PlatformBase {
 public:
  SdlPlatform(const SdlOptions& options, GlProbe probe)
      : audio_(std::make_unique<AudioOut>()),
        options_(options),
        probe_(std::move(probe)) {
    UseJournal(options.journal);
  }

  ~SdlPlatform() override {
    // The window and everything drawn on it go first, then the sound.
    CloseWindow();
    audio_.reset();
  }

  // Clock and chance. The clock counts from the machine's start, so the
  // seed the game takes from it differs from run to run.
  std::uint32_t Clock() override { return static_cast<std::uint32_t>(NowMs()); }
  void Reseed(std::uint32_t seed) override { chance_.Seed(seed); }
  int Rand(int lo, int hi) override { return chance_.Rand(lo, hi); }
  float RndF() override { return chance_.RndF(); }

  void AppTitle(const std::string& title) override {
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_.get(), title_.c_str());
  }

  bool Graphics() override {
    if (window_) return true;
    // With no display SDL falls back to an invisible driver by itself; a
    // game nobody can see is no game, unless that driver was asked for.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!asked || !*asked) && driver &&
        (std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0)) {
      std::fputs("wingmere2: no display to open the window on\n", stderr);
      return false;
    }
    // The window is made for its renderer and shown only once that is
    // settled: a window made without OpenGL would be replaced by SDL for an
    // OpenGL renderer, and the desktop would see it come and go.
    std::optional<RendererKind> plan = PlannedRenderer();
    if (plan != RendererKind::Software) {
      window_ = MakeWindow(SDL_WINDOW_OPENGL);
      // No OpenGL here at all (SDL's dummy driver): software it is.
      if (!window_) plan = RendererKind::Software;
    }
    if (!window_) window_ = MakeWindow(0);
    if (!window_) return Fail("cannot open the window");
    // Made windowed first, so that leaving full screen comes back to the
    // game's own size.
    SetWindowIcon();
    if (options_.fullscreen) ToggleFullscreen();
    OpenRenderer(plan);
    if (!renderer_) return Fail("cannot draw in the window");
    SDL_Renderer* r = renderer_.get();
    canvas_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, CanvasW,
                                    CanvasH));
    if (!canvas_) return Fail("cannot make the canvas");
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeLinear);
    SDL_SetRenderTarget(r, canvas_.get());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);

    font_ = MakeTexture(GlyphAtlas(AllGlyphs()));
    if (!font_) return Fail("cannot make the font");
    SDL_SetTextureScaleMode(font_.get(), SDL_ScaleModeNearest);

    SDL_ShowWindow(window_.get());
    SDL_StartTextInput();
    schedule_ = StartSchedule(NowMs());
    return true;
  }

  // Drawing state.
  void ClsColor(int r, int g, int b) override {
    cls_ = {Byte(r), Byte(g), Byte(b)};
  }
  void Cls() override {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_.get(), cls_[0], cls_[1], cls_[2], 255);
    SDL_RenderClear(renderer_.get());
    repaint_.Forget();
  }
  // Pictures and text are always drawn alpha-blended (opaque pictures are
  // copied, which looks the same); the game asks for nothing else.
  void SetAlphaBlend() override {}
  void SetColor(int r, int g, int b) override {
    color_ = {Byte(r), Byte(g), Byte(b)};
  }
  void SetRotation(float deg) override { rot_ = deg; }
  void SetScale(float sx, float sy) override {
    sx_ = sx;
    sy_ = sy;
  }

  void DrawImage(Image img, float x, float y, int frame) override {
    if (!renderer_ || img < 1 ||
        static_cast<std::size_t>(img) > pictures_.size())
      return;
    const Picture& pic = pictures_[static_cast<std::size_t>(img) - 1];
    if (frame < 0 || static_cast<std::size_t>(frame) >= pic.cells.size())
      return;
    DrawQuad(pic.cells[static_cast<std::size_t>(frame)].get(), nullptr, pic.w,
             pic.h, pic.hx, pic.hy, x, y, true);
  }

  void DrawText(const std::string& text, float x, float y) override {
    if (!renderer_ || !font_) return;
    LayOutText(text, x, y, rot_, sx_, [&](int g, float gx, float gy) {
      const SDL_Rect src{AtlasX(g), AtlasY(g), FontW, FontH};
      DrawQuad(font_.get(), &src, FontW, FontH, 0, 0, gx, gy, false);
    });
  }

  void Flip() override {
    if (!renderer_) return;
    // SDL queues the frame's draws and runs them only at a change of target
    // or at presenting: drawing it all before the sleep shows the frame at
    // its moment rather than a drawing's time after it.
    PrepareShow();
    const std::int64_t show_at = NextFrame(schedule_, NowMs());
    SleepUntilNs(show_at * 1000000);
    Show();
    frame_start_ = true;
    TakeIn();
  }

  // Pictures.
  Image LoadImage(const std::string& path) override {
    const auto px = LoadPixels(path);
    if (!px) return 0;
    return AddPicture({*px});
  }

  Image LoadAnimImage(const std::string& path, int w, int h, int first,
                      int count) override {
    const auto px = LoadPixels(path);
    if (!px) return 0;
    return AddPicture(CutCells(*px, w, h, first, count));
  }

  void MidHandle(Image img) override {
    if (img < 1 || static_cast<std::size_t>(img) > pictures_.size()) return;
    Picture& pic = pictures_[static_cast<std::size_t>(img) - 1];
    pic.hx = static_cast<float>(pic.w) * 0.5f;
    pic.hy = static_cast<float>(pic.h) * 0.5f;
  }

  // Sound.
  Sound LoadSound(const std::string& path) override {
    return audio_->Load(path);
  }
  void Preload(const std::string& path) { audio_->Preload(path); }
  Channel PlaySound(Sound snd) override { return audio_->Play(snd); }
  bool ChannelPlaying(Channel chn) override { return audio_->Playing(chn); }
  void StopChannel(Channel chn) override { audio_->Stop(chn); }

  void ShowPointer() override { SDL_ShowCursor(SDL_ENABLE); }
  void HidePointer() override { SDL_ShowCursor(SDL_DISABLE); }

  // The game's state already holds the new place; the warp's own motion
  // event comes back to the same place.
  void PutPointer(int x, int y) override {
    if (!window_) return;
    const Point w = CanvasToWindow(WindowBox(), {x, y}, CanvasW, CanvasH);
    SDL_WarpMouseInWindow(window_.get(), w.x, w.y);
  }

  void Await(int ms) override {
    // Waits without taking the event: the take-in reads it with the rest.
    SDL_WaitEventTimeout(nullptr, ms < 0 ? 0 : ms);
    if (input_.exposed && renderer_) Present();
  }

  // A replayed box is the in-window one: it looks the same on every
  // desktop, and nothing but the recording answers it.
  void ShowRecordedBox(const std::string& text, bool with_cancel,
                       std::uint32_t ms) override {
    if (renderer_ && canvas_ && font_) {
      MessageBox box(text, with_cancel);
      WindowBoxHost host(*this);
      host.Present(box);
    }
    Idle(ms);
  }

  // Message boxes: the desktop's own, or where it cannot show one (no fonts
  // for it, no message system at all), the same box inside the window.
  bool RunBox(const std::string& text, bool with_cancel,
              std::vector<InputEvent>& for_game) override {
    const int answer = ShowBox(text, with_cancel, for_game);
    if (answer >= 0) return answer == 1;
    // Only without a window: keep the game going rather than end it unasked.
    std::fprintf(
        stderr, "%s: %s\n%s", title_.c_str(), text.c_str(),
        with_cancel ? "(no message box could be shown; taken as OK)\n" : "");
    return true;
  }

 private:
  static Uint8 Byte(int v) {
    return static_cast<Uint8>(v < 0 ? 0 : v > 255 ? 255 : v);
  }

  bool Fail(const char* what) {
    std::fprintf(stderr, "wingmere2: %s: %s\n", what, SDL_GetError());
    CloseWindow();
    return false;
  }

  // Textures belong to their renderer and the renderer to its window: they
  // go in that order.
  void CloseWindow() {
    pictures_.clear();
    font_.reset();
    canvas_.reset();
    renderer_.reset();
    window_.reset();
  }

  WindowPtr MakeWindow(Uint32 flags) const {
    return WindowPtr(SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, CanvasW, CanvasH,
                                      SDL_WINDOW_HIDDEN | flags));
  }

  // The renderer as far as it is known before the window exists: the
  // player's choice, else the one the display's OpenGL calls for. Nothing
  // when the probe could not tell.
  std::optional<RendererKind> PlannedRenderer() {
    if (const auto forced = ForcedRenderer(SDL_getenv(RendererEnv)))
      return forced;
    if (const auto name = probe_.Answer())
      return ChooseRenderer(*name, nullptr);
    return std::nullopt;
  }

  // The accelerated renderer, unless the plan says software or, unplanned,
  // it turns out to draw OpenGL on the processor: then SDL's software
  // renderer.
  void OpenRenderer(std::optional<RendererKind> plan) {
    constexpr Uint32 Target = SDL_RENDERER_TARGETTEXTURE;
    if (plan != RendererKind::Software) {
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                         SDL_RENDERER_ACCELERATED | Target));
      if (renderer_ && (plan || ChooseRenderer(GlRendererName(), nullptr) ==
                                    RendererKind::Accelerated))
        return;
      renderer_.reset();
    }
    // The software renderer's window surface then goes to the window
    // directly, not through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | Target));
  }

  // The GL renderer string of the current renderer; empty when it does not
  // draw with OpenGL.
  std::string GlRendererName() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 ||
        std::strncmp(info.name, "opengl", 6) != 0)
      return "";
    // The renderer's context is current; glGetString needs nothing else.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GlRendererEnum = 0x1F01;
    const auto get =
        reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(GlRendererEnum) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
  }

  std::optional<Pixels> LoadPixels(const std::string& path) {
    const auto file = ReadFile(path);
    if (!file) return std::nullopt;
    return DecodePng(file->data(), file->size());
  }

  TexturePtr MakeTexture(const Pixels& px) {
    if (!renderer_ || px.w <= 0 || px.h <= 0) return nullptr;
    // RGBA32 is R, G, B, A in memory order, as the decoder writes them.
    TexturePtr tex(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_STATIC, px.w, px.h));
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex.get(), nullptr, px.rgba.data(), px.w * 4);
    // A picture without a see-through pixel (the background, the panel) is
    // copied: the same pixels, without reading back what lies under it.
    SDL_SetTextureBlendMode(
        tex.get(), IsOpaque(px) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    return tex;
  }

  Image AddPicture(const std::vector<Pixels>& cells) {
    if (cells.empty() || !renderer_) return 0;
    Picture pic;
    pic.w = cells[0].w;
    pic.h = cells[0].h;
    for (const Pixels& c : cells) {
      TexturePtr tex = MakeTexture(c);
      if (!tex) return 0;
      pic.cells.push_back(std::move(tex));
    }
    pictures_.push_back(std::move(pic));
    return static_cast<Image>(pictures_.size());
  }

  // Draws a w x h texture region with its handle (hx, hy) at (x, y), under
  // the current colour, rotation and scale; pictures are filtered, the font
  // is not.
  void DrawQuad(SDL_Texture* tex, const SDL_Rect* src, int w, int h, float hx,
                float hy, float x, float y, bool filtered) {
    SDL_SetTextureColorMod(tex, color_[0], color_[1], color_[2]);
    // SDL wants a positive size; a negative scale mirrors the picture about
    // its handle instead.
    int flip = SDL_FLIP_NONE;
    float ax = hx, ay = hy;
    if (sx_ < 0) {
      flip |= SDL_FLIP_HORIZONTAL;
      ax = static_cast<float>(w) - hx;
    }
    if (sy_ < 0) {
      flip |= SDL_FLIP_VERTICAL;
      ay = static_cast<float>(h) - hy;
    }
    const float asx = std::fabs(sx_), asy = std::fabs(sy_);
    const SDL_FRect dst{x - ax * asx, y - ay * asy, static_cast<float>(w) * asx,
                        static_cast<float>(h) * asy};
    const SDL_FPoint centre{ax * asx, ay * asy};
    // Drawn at its own size onto whole pixels, a picture shows the same
    // pixels filtered or not, and unfiltered costs less.
    const bool whole = asx == 1 && asy == 1 && rot_ == 0 &&
                       dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
    SetFiltered(tex, filtered && !whole);
    const Rect at =
        whole ? Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h}
              : Covered(dst, centre);
    if (frame_start_) {
      frame_start_ = false;
      if (whole && !src && flip == SDL_FLIP_NONE && PlainCopy(tex)) {
        DrawBase(tex, at);
        return;
      }
      repaint_.Forget();
    }
    repaint_.Touched(at);
    SDL_RenderCopyExF(renderer_.get(), tex, src, &dst, rot_, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }

  // A frame's first drawing, an opaque picture at its own size: only the
  // parts the canvas no longer shows.
  void DrawBase(SDL_Texture* tex, const Rect& at) {
    for (const Rect& part : repaint_.BaseParts({tex, at})) {
      const SDL_Rect from{part.x - at.x, part.y - at.y, part.w, part.h};
      const SDL_Rect to{part.x, part.y, part.w, part.h};
      SDL_RenderCopy(renderer_.get(), tex, &from, &to);
    }
  }

  // Copied unchanged: no blending and no tint.
  bool PlainCopy(SDL_Texture* tex) const {
    SDL_BlendMode mode{};
    return SDL_GetTextureBlendMode(tex, &mode) == 0 &&
           mode == SDL_BLENDMODE_NONE && color_[0] == 255 && color_[1] == 255 &&
           color_[2] == 255;
  }

  // The whole pixels a drawing into `dst`, turned by the rotation about
  // `centre`, may touch; one more all round for the filter's reach.
  Rect Covered(const SDL_FRect& dst, const SDL_FPoint& centre) const {
    const double a = rot_ * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const double ox = dst.x + centre.x, oy = dst.y + centre.y;
    double x0 = ox, x1 = ox, y0 = oy, y1 = oy;
    for (const auto& [px, py] : {std::pair{0.0f, 0.0f},
                                 {dst.w, 0.0f},
                                 {0.0f, dst.h},
                                 {dst.w, dst.h}}) {
      const double dx = px - centre.x, dy = py - centre.y;
      const double rx = ox + dx * c - dy * s, ry = oy + dx * s + dy * c;
      x0 = std::min(x0, rx), x1 = std::max(x1, rx);
      y0 = std::min(y0, ry), y1 = std::max(y1, ry);
    }
    const int l = static_cast<int>(std::floor(x0)) - 1;
    const int t = static_cast<int>(std::floor(y0)) - 1;
    return {l, t, static_cast<int>(std::ceil(x1)) + 1 - l,
            static_cast<int>(std::ceil(y1)) + 1 - t};
  }

  // A texture's filter applies when its queued drawings run, so those
  // already queued are run first under the filter they were given.
  void SetFiltered(SDL_Texture* tex, bool filtered) {
    const SDL_ScaleMode want =
        filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode now{};
    if (SDL_GetTextureScaleMode(tex, &now) == 0 && now == want) return;
    SDL_RenderFlush(renderer_.get());
    SDL_SetTextureScaleMode(tex, want);
  }

  // Shows the canvas letterboxed in the window; a window of another size is
  // cleared first so the bars stay black. A canvas that fills the window
  // covers every pixel by itself.
  void Present() {
    PrepareShow();
    Show();
  }
  void PrepareShow() {
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) w = CanvasW, h = CanvasH;
    if (w != CanvasW || h != CanvasH) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
    }
    const Letterbox box = FitCanvas(w, h, CanvasW, CanvasH);
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    SetFiltered(canvas_.get(), box.w != CanvasW || box.h != CanvasH);
    SDL_RenderCopy(r, canvas_.get(), nullptr, &dst);
    SDL_RenderFlush(r);
  }
  void Show() {
    SDL_Renderer* r = renderer_.get();
    SDL_RenderPresent(r);
    SDL_SetRenderTarget(r, canvas_.get());
    input_.exposed = false;
  }

  // The window's own events are dealt with here; the rest become the
  // game's plain events, appended to `out`. True when the window must be
  // drawn again.
  bool Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    // Some renderers lose what their textures held; the canvas is then
    // drawn anew from the next frame on.
    if (ev.type == SDL_RENDER_TARGETS_RESET ||
        ev.type == SDL_RENDER_DEVICE_RESET) {
      repaint_.Forget();
      return false;
    }
    if (ev.type == SDL_AUDIODEVICEREMOVED) {
      if (!ev.adevice.iscapture) audio_->DeviceRemoved(ev.adevice.which);
      return false;
    }
    // F11 belongs to the window, not to the game: it types nothing.
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11) {
      if (!ev.key.repeat) ToggleFullscreen();
      return true;
    }
    // The game sees the pointer in its own coordinates at any window size.
    // A mouse button is where it says: SDL's come after a motion there, but
    // one pushed without it still lands on its place (a box's button).
    const Letterbox box = WindowBox();
    if ((ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP) &&
        ev.button.which != SDL_TOUCH_MOUSEID) {
      const Point p =
          WindowToCanvas(box, {ev.button.x, ev.button.y}, CanvasW, CanvasH);
      out.push_back(ev::Moved(p.x, p.y));
    }
    TranslateEvent(ev, box, out);
    if (ev.type != SDL_WINDOWEVENT) return false;
    if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) input_.exposed = true;
    return true;
  }

  // The game's icon on the window, for the taskbar and the window
  // switcher. Without the file the desktop shows its own.
  void SetWindowIcon() {
    auto px = LoadPixels("img/Icon.png");
    if (!px) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        px->rgba.data(), px->w, px->h, 32, px->w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_.get(), icon);
    SDL_FreeSurface(icon);
  }

  // Full screen covers the desktop without changing its video mode; the
  // canvas is letterboxed in it.
  void ToggleFullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(window_.get(),
                                full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      std::fprintf(stderr, "wingmere2: cannot switch full screen: %s\n",
                   SDL_GetError());
    input_.exposed = true;
  }

  // Where the canvas lies in the window, in the window's own coordinates
  // (those of pointer events).
  Letterbox WindowBox() const {
    int ww = CanvasW, wh = CanvasH;
    if (window_) SDL_GetWindowSize(window_.get(), &ww, &wh);
    return FitCanvas(ww, wh, CanvasW, CanvasH);
  }

  void Collect(std::vector<InputEvent>& out) override {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Translate(ev, out);
    // An end signal enters as input, so a recording holds it too.
    if (EndSignalled() && !end_taken_) {
      out.push_back(ev::EndRequest());
      end_taken_ = true;
    }
  }

  // 1 for OK, 0 for Cancel, -1 when no box could be shown (only when there
  // is no window).
  int ShowBox(const std::string& text, bool with_cancel,
              std::vector<InputEvent>& for_game) {
    // A lone OK answers Escape too; with two buttons Escape is Cancel.
    const Uint32 ok_keys = with_cancel
                               ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT
                               : SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                                     SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    // The labels are whole string literals, so their data ends in a zero.
    SDL_MessageBoxButtonData buttons[2] = {
        {ok_keys, 1, OkLabel.data()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, CancelLabel.data()},
    };
    const SDL_MessageBoxData data{
        SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
        window_.get(),
        title_.c_str(),
        text.c_str(),
        with_cancel ? 2 : 1,
        buttons,
        nullptr};
    int id = -1;
    int shown = -1;
    if (!EndSignalled()) {
      const SystemBoxScope scope;
      shown = SDL_ShowMessageBox(&data, &id);
    }
    if (shown == 0)
      // Closing the box without a button counts as Cancel.
      return id == 1 ? 1 : 0;
    // The game is ending: no box of its own either.
    if (EndSignalled()) return 0;
    if (!renderer_ || !canvas_ || !font_) return -1;
    MessageBox box(text, with_cancel);
    WindowBoxHost host(*this);
    const Answer answer = RunMessageBox(host, box);
    for_game = std::move(host.ForGame());
    return answer == Answer::Ok ? 1 : 0;
  }

  // Runs the in-window box on SDL, its input routed as on every platform.
  class WindowBoxHost final : public BoxHost, Painter {
   public:
    explicit WindowBoxHost(SdlPlatform& p)
        : p_(p), route_(p.input_.mouse_x, p.input_.mouse_y) {}

    BoxEvent WaitEvent() override {
      // An end signal closes the box as its close box does.
      if (EndSignalled()) return {BoxEvent::Close, BoxKey::Other, 0, 0};
      if (queue_.empty()) {
        SDL_Event ev;
        // The timeout guards against a lost wake-up and lets an end signal
        // be seen; it answers nothing.
        if (!SDL_WaitEventTimeout(&ev, WaitMs)) return {};
        std::vector<InputEvent> plain;
        // Exposed, refocused, resized, full screen switched...
        if (p_.Translate(ev, plain)) queue_.push_back({BoxEvent::Redraw});
        for (const InputEvent& e : plain) queue_.push_back(route_.Route(e));
      }
      if (queue_.empty()) return {};
      const BoxEvent out = queue_.front();
      queue_.pop_front();
      return out;
    }

    void Present(const MessageBox& box) override {
      SDL_Renderer* r = p_.renderer_.get();
      p_.PrepareShow();
      // The box is drawn in canvas coordinates onto the canvas's place in
      // the window, scaled with it.
      int w = 0, h = 0;
      if (SDL_GetRendererOutputSize(r, &w, &h) != 0) w = CanvasW, h = CanvasH;
      place_ = FitCanvas(w, h, CanvasW, CanvasH);
      SDL_BlendMode mode;
      SDL_GetRenderDrawBlendMode(r, &mode);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      box.Draw(*this);
      SDL_SetRenderDrawBlendMode(r, mode);
      p_.Show();
    }

    std::vector<InputEvent>& ForGame() { return route_.ForGame(); }

   private:
    static constexpr int WaitMs = 500;

    // A canvas rectangle in window pixels.
    SDL_FRect ToWindow(int x, int y, int w, int h) const {
      const float sx = static_cast<float>(place_.w) / CanvasW;
      const float sy = static_cast<float>(place_.h) / CanvasH;
      return {static_cast<float>(place_.x) + static_cast<float>(x) * sx,
              static_cast<float>(place_.y) + static_cast<float>(y) * sy,
              static_cast<float>(w) * sx, static_cast<float>(h) * sy};
    }

    void FillRect(const Rect& rc, Rgba c) override {
      SDL_Renderer* r = p_.renderer_.get();
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      const SDL_FRect dst = ToWindow(rc.x, rc.y, rc.w, rc.h);
      SDL_RenderFillRectF(r, &dst);
    }

    void DrawText(std::string_view text, int x, int y, Rgba c) override {
      SDL_Texture* font = p_.font_.get();
      SDL_SetTextureColorMod(font, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(font, c.a);
      ForEachGlyph(text, [&](int g) {
        const SDL_Rect src{AtlasX(g), AtlasY(g), FontW, FontH};
        const SDL_FRect dst = ToWindow(x, y, FontW, FontH);
        SDL_RenderCopyF(p_.renderer_.get(), font, &src, &dst);
        x += FontW;
      });
      SDL_SetTextureAlphaMod(font, 255);
    }

    SdlPlatform& p_;
    BoxRoute route_;
    std::deque<BoxEvent> queue_;
    Letterbox place_;
  };

  SdlRuntime runtime_;
  std::unique_ptr<AudioOut> audio_;
  SdlOptions options_;
  GlProbe probe_;
  WindowPtr window_;
  RendererPtr renderer_;
  TexturePtr canvas_;
  TexturePtr font_;
  std::vector<Picture> pictures_;

  std::string title_;
  std::array<Uint8, 3> cls_{0, 0, 0};
  std::array<Uint8, 3> color_{255, 255, 255};
  float rot_ = 0, sx_ = 1, sy_ = 1;
  Repaint repaint_;
  bool frame_start_ = true;  // the next drawing is a frame's first
  FrameSchedule schedule_;
  Chance chance_;
  bool end_taken_ = false;  // the end signal has entered as input
};

// The game opens its pictures and sounds by relative names: the folder that
// holds them becomes the current folder, wherever the game was started
// from. Without one, the program's own folder, and start-up names what is
// missing.
void EnterDataDir() {
  DataSearch where;
  if (char* base = SDL_GetBasePath()) {
    where.exe_dir = base;
    SDL_free(base);
  }
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  where.home = env("HOME");
  where.xdg_data_home = env("XDG_DATA_HOME");
  where.xdg_data_dirs = env("XDG_DATA_DIRS");
  const auto dir = FindDataDir(where, HoldsGameData).value_or(where.exe_dir);
  if (!dir.empty() && chdir(dir.c_str()) != 0)
    std::fprintf(stderr, "wingmere2: cannot enter %s\n", dir.c_str());
}

// Whether the display's OpenGL must be asked about: SDL will draw on an X
// display and the player has not chosen the renderer.
bool NeedsProbe() {
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string_view(v ? v : "");
  };
  const std::string_view driver = env("SDL_VIDEODRIVER");
  return !ForcedRenderer(std::getenv(RendererEnv)) && !env("DISPLAY").empty() &&
         (driver.empty() || driver == "x11");
}

}  // namespace

std::unique_ptr<Platform> StartSdlPlatform(
    const std::vector<std::string>& early_sounds, const SdlOptions& options) {
  EnterDataDir();
  // A windowed game should not switch the desktop's compositor off, and it
  // paces itself, so no waiting for the vertical blank.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchEndSignals();
  TolerateLateWakeups();
  // Asked while SDL starts, and before any thread is made.
  GlProbe probe = NeedsProbe() ? GlProbe::Start() : GlProbe();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "wingmere2: cannot start SDL: %s\n", SDL_GetError());
    return nullptr;
  }
  auto platform = std::make_unique<SdlPlatform>(options, std::move(probe));
  for (const std::string& path : early_sounds) platform->Preload(path);
  return platform;
}

}  // namespace plat

#include "platform/sdl/sdl_window.h"

#include <cstdio>
#include <cstring>

#include "assets.h"
#include "platform/platform.h"
#include "platform/read_file.h"
#include "platform/sdl/events.h"

namespace plat {

namespace {

// With no display SDL falls back to an invisible driver by itself; a game
// nobody can see is no game, unless that driver was asked for.
bool NoDisplay() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  return (!asked || !*asked) && driver &&
         (std::strcmp(driver, "offscreen") == 0 ||
          std::strcmp(driver, "dummy") == 0);
}

// The renderer as far as it is known before the window exists: the
// player's choice, else the one the display's OpenGL calls for. Nothing
// when the probe could not tell.
std::optional<RendererKind> PlannedRenderer(GlProbe& probe) {
  if (const auto forced = ForcedRenderer(SDL_getenv(RendererEnv)))
    return forced;
  if (const auto name = probe.Answer()) return ChooseRenderer(*name, nullptr);
  return std::nullopt;
}

}  // namespace

bool SdlWindow::Open(const std::string& title, bool fullscreen,
                     GlProbe& probe) {
  if (NoDisplay()) {
    std::fputs("wingmere2: no display to open the window on\n", stderr);
    return false;
  }
  // The window is made for its renderer and shown only once that is
  // settled: a window made without OpenGL would be replaced by SDL for an
  // OpenGL renderer, and the desktop would see it come and go.
  std::optional<RendererKind> plan = PlannedRenderer(probe);
  if (plan != RendererKind::Software) {
    Make(title, SDL_WINDOW_OPENGL);
    // No OpenGL here at all (SDL's dummy driver): software it is.
    if (!window_) plan = RendererKind::Software;
  }
  if (!window_) Make(title, 0);
  if (!window_) return Fail("cannot open the window");
  // Made windowed first, so that leaving full screen comes back to the
  // game's own size.
  SetIcon();
  if (fullscreen) ToggleFullscreen();
  OpenRenderer(plan);
  if (!renderer_) return Fail("cannot draw in the window");
  return true;
}

void SdlWindow::Close() {
  renderer_.reset();
  window_.reset();
}

void SdlWindow::Show() {
  SDL_ShowWindow(window_.get());
  SDL_StartTextInput();
}

bool SdlWindow::Fail(const char* what) {
  std::fprintf(stderr, "wingmere2: %s: %s\n", what, SDL_GetError());
  Close();
  return false;
}

void SdlWindow::Make(const std::string& title, Uint32 flags) {
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, CanvasW, CanvasH,
                                 SDL_WINDOW_HIDDEN | flags));
}

// The game's icon on the window, for the taskbar and the window switcher.
// Without the file the desktop shows its own.
void SdlWindow::SetIcon() {
  auto px = LoadPng(assets::WindowIcon);
  if (!px) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      px->rgba.data(), px->w, px->h, 32, px->w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_.get(), icon);
  SDL_FreeSurface(icon);
}

// The accelerated renderer, unless the plan says software or, unplanned, it
// turns out to draw OpenGL on the processor: then SDL's software renderer.
void SdlWindow::OpenRenderer(std::optional<RendererKind> plan) {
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
std::string SdlWindow::GlRendererName() const {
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

void SdlWindow::SetTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
}

// Full screen covers the desktop without changing its video mode; the
// canvas is letterboxed in it.
void SdlWindow::ToggleFullscreen() {
  if (!window_) return;
  const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
  if (SDL_SetWindowFullscreen(window_.get(),
                              full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    std::fprintf(stderr, "wingmere2: cannot switch full screen: %s\n",
                 SDL_GetError());
}

Letterbox SdlWindow::CanvasPlace() const {
  int ww = CanvasW, wh = CanvasH;
  if (window_) SDL_GetWindowSize(window_.get(), &ww, &wh);
  return FitCanvas(ww, wh, CanvasW, CanvasH);
}

FingerAim SdlWindow::Finger() const {
  float dpi = 0;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_.get()) : -1;
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0)
    dpi = 0;
  return FingerInWindow(dpi);
}

// The game's state already holds the new place; the warp's own motion event
// comes back to the same place.
void SdlWindow::PutPointer(int x, int y) {
  if (!window_) return;
  const Point w = CanvasToWindow(CanvasPlace(), {x, y}, CanvasW, CanvasH);
  SDL_WarpMouseInWindow(window_.get(), w.x, w.y);
}

WindowNews SdlWindow::Translate(const SDL_Event& ev,
                                std::vector<InputEvent>& out) {
  WindowNews news;
  // Some renderers lose what their textures held; the canvas is then drawn
  // anew from the next frame on.
  if (ev.type == SDL_RENDER_TARGETS_RESET ||
      ev.type == SDL_RENDER_DEVICE_RESET) {
    news.canvas_lost = true;
    return news;
  }
  if (ev.type == SDL_AUDIODEVICEREMOVED) {
    news.audio_gone = !ev.adevice.iscapture;
    news.audio_device = ev.adevice.which;
    return news;
  }
  // F11 belongs to the window, not to the game: it types nothing.
  if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11) {
    if (!ev.key.repeat) ToggleFullscreen();
    news.exposed = !ev.key.repeat;
    news.redraw = true;
    return news;
  }
  // The game sees the pointer in its own coordinates at any window size. A
  // mouse button is where it says: SDL's come after a motion there, but one
  // pushed without it still lands on its place (a box's button).
  const Letterbox box = CanvasPlace();
  if ((ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP) &&
      ev.button.which != SDL_TOUCH_MOUSEID) {
    const Point p =
        WindowToCanvas(box, {ev.button.x, ev.button.y}, CanvasW, CanvasH);
    out.push_back(ev::Moved(p.x, p.y));
  }
  // Only a finger's press asks the display its size.
  const bool finger_press =
      ev.type == SDL_MOUSEBUTTONDOWN && ev.button.which == SDL_TOUCH_MOUSEID;
  const FingerAim finger = finger_press ? Finger() : FingerAim{};
  TranslateEvent(ev, box, finger, out);
  if (ev.type != SDL_WINDOWEVENT) return news;
  news.exposed = ev.window.event == SDL_WINDOWEVENT_EXPOSED;
  news.redraw = true;
  return news;
}

}  // namespace plat

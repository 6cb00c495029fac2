// The platform on SDL2, tied together from its parts: the window with its
// events (sdl_window), the canvas and the pictures (sdl_drawing), the message
// boxes (sdl_boxes) and the audio device (audio). Flip paces the frame and
// shows the canvas scaled to the window.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/box_route.h"
#include "platform/data_dir.h"
#include "platform/pacing.h"
#include "platform/platform_base.h"
#include "platform/read_file.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/desktop_calm.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/gl_probe.h"
#include "platform/sdl/sdl_boxes.h"
#include "platform/sdl/sdl_drawing.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_errors.h"

namespace plat {

namespace {

// Shuts SDL down when the platform goes, after everything else.
struct SdlRuntime {
  ~SdlRuntime() { SDL_Quit(); }
};

std::int64_t NowMs() {
  return MonotonicNs() / 1000000;
}

class SdlPlatform final : public PlatformBase, BoxWindow {
 public:
  SdlPlatform(const SdlOptions& options, GlProbe probe)
      : audio_(std::make_unique<AudioOut>(!options.mute)),
        options_(options),
        probe_(std::move(probe)) {
    UseJournal(options.journal);
    // A replay shows the recorded wish for calm; the desktop's is not asked.
    if (!options.reduced_motion && !Replaying())
      desktop_calm_ = std::make_unique<DesktopCalm>();
  }

  ~SdlPlatform() override {
    // The window and everything drawn on it go first, then the sound.
    CloseWindow();
    audio_.reset();
  }

  // The clock counts from the machine's start, so the seed the game takes
  // from it differs from run to run.
  std::uint32_t Clock() override { return static_cast<std::uint32_t>(NowMs()); }

  void AppTitle(const std::string& title) override {
    title_ = title;
    window_.SetTitle(title_);
  }

  bool Graphics() override {
    if (window_.IsOpen()) return true;
    if (!window_.Open(title_, options_.fullscreen, probe_)) return false;
    if (options_.fullscreen) exposed_ = true;
    if (const char* failed = canvas_.Open(window_.Renderer())) {
      std::fprintf(stderr, "wingmere2: %s: %s\n", failed, SDL_GetError());
      CloseWindow();
      return false;
    }
    window_.Show();
    schedule_ = StartSchedule(NowMs());
    return true;
  }

  void Cls() override {
    if (canvas_.IsOpen()) canvas_.Cls(draw_);
  }
  void DrawImage(Image img, float x, float y, int frame) override {
    if (canvas_.IsOpen()) canvas_.DrawImage(draw_, img, x, y, frame);
  }
  void DrawText(const std::string& text, float x, float y) override {
    if (canvas_.IsOpen()) canvas_.DrawText(draw_, text, x, y);
  }

  void Flip() override {
    if (!canvas_.IsOpen()) return;
    // SDL queues the frame's draws and runs them only at a change of target
    // or at presenting: drawing it all before the sleep shows the frame at
    // its moment rather than a drawing's time after it.
    PrepareShow();
    const std::int64_t show_at = NextFrame(schedule_, NowMs());
    SleepUntilNs(show_at * 1000000);
    Show();
    canvas_.StartFrame();
    TakeIn();
  }

  // Pictures, loaded only once the window is open.
  Image LoadImage(const std::string& path) override {
    const auto px = LoadPng(path);
    if (!px || !canvas_.IsOpen()) return 0;
    return canvas_.AddPicture({*px});
  }
  Image LoadAnimImage(const std::string& path, int w, int h, int first,
                      int count) override {
    const auto px = LoadPng(path);
    if (!px || !canvas_.IsOpen()) return 0;
    return canvas_.AddPicture(CutCells(*px, w, h, first, count));
  }
  void MidHandle(Image img) override { canvas_.MidHandle(img); }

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
  void PutPointer(int x, int y) override { window_.PutPointer(x, y); }

  void Collect(std::vector<InputEvent>& out) override {
    const std::size_t first = out.size();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Translate(ev, out);
    system_box_.After(out, first);
    // An end signal enters as input, so a recording holds it too.
    if (EndSignalled() && !end_taken_) {
      out.push_back(ev::EndRequest());
      end_taken_ = true;
    }
    CollectCalm(out);
  }
  void Await(int ms) override {
    // Waits without taking the event: the take-in reads it with the rest.
    SDL_WaitEventTimeout(nullptr, ms < 0 ? 0 : ms);
    if (exposed_ && canvas_.IsOpen()) {
      PrepareShow();
      Show();
    }
  }

  // A replayed box is the in-window one: it looks the same on every
  // desktop, and nothing but the recording answers it.
  void ShowRecordedBox(const std::string& text, bool with_cancel,
                       std::uint32_t ms) override {
    if (canvas_.IsOpen()) ShowWindowBox(*this, look_, text, with_cancel);
    Idle(ms);
  }

  // The desktop's own box, or where it cannot show one the same box inside
  // the window. Without a window either the game goes on, taking OK, rather
  // than end unasked. Either box is modal: what reaches the window while it
  // is open is routed as every box routes it, so its owner gets no presses.
  bool RunBox(const std::string& text, bool with_cancel,
              std::vector<InputEvent>& for_game) override {
    const int answer = AskSystemBox(window_.Window(), look_, text, with_cancel);
    // The system's box read its own input, or an end signal closed it; the
    // window's waited meanwhile and is routed as any box's. Ending, the game
    // shows no box of its own either.
    if (answer >= 0 || EndSignalled()) {
      std::vector<InputEvent> during;
      Collect(during);
      for_game = system_box_.During(during);
      return answer == 1;
    }
    if (canvas_.IsOpen())
      return AskWindowBox(*this, look_, text, with_cancel, input_.mouse_x,
                          input_.mouse_y, for_game);
    std::fprintf(
        stderr, "%s: %s\n%s", look_.title.c_str(), text.c_str(),
        with_cancel ? "(no message box could be shown; taken as OK)\n" : "");
    return true;
  }

 private:
  // What the in-window box draws with.
  SDL_Renderer* Renderer() override { return window_.Renderer(); }
  SDL_Texture* Font() override { return canvas_.Font(); }
  void PrepareShow() override { canvas_.PrepareShow(); }
  void Show() override {
    canvas_.Show();
    exposed_ = false;
  }
  // The window's own events are dealt with here; the rest become the game's
  // plain events, appended to `out`.
  bool Translate(const SDL_Event& ev, std::vector<InputEvent>& out) override {
    const WindowNews news = window_.Translate(ev, out);
    if (news.canvas_lost) canvas_.Forget();
    if (news.audio_gone) audio_->DeviceRemoved(news.audio_device);
    if (news.exposed) exposed_ = true;
    return news.redraw;
  }

  // The wish for calm and the language enter as input too, once known: at
  // the first take-in from the options, or whenever the desktop's answer
  // comes. A replay's come from its recording instead.
  void CollectCalm(std::vector<InputEvent>& out) {
    if (!options_taken_) {
      if (options_.reduced_motion) out.push_back(ev::Calm(true));
      if (const PackedLanguage code = LanguageCode(options_.language);
          code != PackedLanguage{})
        out.push_back(ev::Language(code));
      options_taken_ = true;
    }
    if (!desktop_calm_) return;
    const std::optional<bool> calm = desktop_calm_->Poll();
    if (!calm) return;
    if (*calm) out.push_back(ev::Calm(true));
    desktop_calm_.reset();
  }

  // Textures belong to their renderer and the renderer to its window: they
  // go in that order.
  void CloseWindow() {
    canvas_.Close();
    window_.Close();
  }

  SdlRuntime runtime_;
  std::unique_ptr<AudioOut> audio_;
  SdlOptions options_;
  GlProbe probe_;
  SdlWindow window_;
  SdlCanvas canvas_;
  SystemBoxShare system_box_;
  std::string title_;
  FrameSchedule schedule_;
  bool end_taken_ = false;      // the end signal has entered as input
  bool exposed_ = false;        // the window needs showing again
  bool options_taken_ = false;  // the options' calm and language entered
  std::unique_ptr<DesktopCalm> desktop_calm_;  // asked, not yet answered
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

// The game's window on SDL: made for its renderer and shown only once that is
// settled, switched to full screen and back, the canvas letterboxed in it,
// and SDL's events read as the game's plain input events.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_event.h"
#include "platform/letterbox.h"
#include "platform/platform.h"
#include "platform/sdl/gl_probe.h"
#include "platform/sdl/renderer_choice.h"

namespace plat {

// What an SDL event asks of the platform beyond the game's plain events.
struct WindowNews {
  bool redraw = false;       // the window must be drawn again
  bool exposed = false;      // uncovered or switched: show the canvas anew
  bool canvas_lost = false;  // the renderer lost what its textures held
  bool audio_gone = false;   // the output device `audio_device` went away
  SDL_AudioDeviceID audio_device = 0;
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow() { Close(); }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Makes the window, still hidden, with its renderer: the player's choice,
  // else the one `probe` tells the display's OpenGL calls for. False, told
  // on stderr, when there is no display or no window or renderer to be had.
  bool Open(const std::string& title, bool fullscreen, GlProbe& probe);
  // The renderer goes before its window. Its textures must be gone.
  void Close();
  // Maps the window and starts typed input.
  void Show();

  bool IsOpen() const { return window_ != nullptr; }
  SDL_Window* Window() const { return window_.get(); }
  SDL_Renderer* Renderer() const { return renderer_.get(); }

  void SetTitle(const std::string& title);
  void ToggleFullscreen();
  // Puts the system pointer on canvas pixel (x, y).
  void PutPointer(int x, int y);
  // Appends what `ev` means to the game; F11 switches full screen here.
  WindowNews Translate(const SDL_Event& ev, std::vector<InputEvent>& out);

 private:
  struct DestroyWindow {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  struct DestroyRenderer {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };

  bool Fail(const char* what);
  void Make(const std::string& title, Uint32 flags);
  void SetIcon();
  void OpenRenderer(std::optional<RendererKind> plan);
  std::string GlRendererName() const;
  // Where the canvas lies in the window, in the window's own coordinates
  // (those of pointer events).
  Letterbox CanvasPlace() const;
  // A finger's reach in window pixels on the display the window is on.
  FingerAim Finger() const;

  std::unique_ptr<SDL_Window, DestroyWindow> window_;
  std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;
};

}  // namespace plat

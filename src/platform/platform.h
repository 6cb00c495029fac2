// The one door between the game and the machine: window, drawing, pictures,
// sound, input, message boxes, clock and chance. The game calls nothing else;
// the desktop (platform/sdl), the web page (platform/web) and the tests' fake
// platform implement it.
#pragma once

#include <cstdint>
#include <string>

#include "layout.h"

namespace plat {

// Handles are plain numbers owned by the platform; 0 means "none".
using Image = int;
using Sound = int;
// A channel names one play of a sound. It stays valid (and answers "not
// playing") after the play ended, even when the mixer reused its slot.
using Channel = std::uint64_t;

// A colour with its opacity, 0..255 each.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// How a finger's press finds what it aimed at, in canvas pixels: within
// `reach` of where it landed, nearer by `tie` than any other. A mouse's
// press has no reach.
struct FingerAim {
  int reach = 0;
  int tie = 0;
};

// How the game's message boxes look: their caption, their buttons' labels
// and their colours, given by the game once before its first box.
struct BoxLook {
  std::string title;
  std::string ok, cancel;
  struct Colours {
    Rgba shadow, frame, caption, title, body, text;
    Rgba button_edge, button_face, button_hover, button_down;
  } colours;
};

// Key codes for KeyDown: the character a key types (Escape is 27).
constexpr int KeyEscape = 27;

// Logical size of the game's canvas.
constexpr int CanvasW = layout::CanvasW;
constexpr int CanvasH = layout::CanvasH;

class Platform {
 public:
  virtual ~Platform() = default;

  // Clock and chance.
  // Milliseconds on a 32-bit clock that wraps; only differences matter.
  virtual std::uint32_t Millisecs() = 0;
  virtual void SeedRnd(std::uint32_t seed) = 0;
  // Uniform integer from lo to hi, both ends included.
  virtual int Rand(int lo, int hi) = 0;
  // Uniform float in [0, 1).
  virtual float RndF() = 0;

  // Window. The title names the window.
  virtual void AppTitle(const std::string& title) = 0;
  // Opens the 863 x 600 window; starts the frame schedule. False when no
  // window could be opened.
  virtual bool Graphics() = 0;

  // Drawing state: colours 0..255, rotation in degrees clockwise, scale.
  virtual void ClsColor(int r, int g, int b) = 0;
  virtual void Cls() = 0;
  virtual void SetAlphaBlend() = 0;
  virtual void SetColor(int r, int g, int b) = 0;
  virtual void SetRotation(float deg) = 0;
  virtual void SetScale(float sx, float sy) = 0;
  // Draws cell `frame` of a picture (0 for single pictures) with its handle
  // at (x, y). An empty handle or a missing cell draws nothing.
  virtual void DrawImage(Image img, float x, float y, int frame = 0) = 0;
  // Built-in 8 x 16 font in UTF-8: codes 32..127, the accented letters of
  // Latin-1 and Latin Extended-A (é ç ñ ą ž ů ...), ß ł Ł œ Œ ¿ ¡ « »;
  // characters it lacks are skipped. (x, y) is the top-left corner.
  virtual void DrawText(const std::string& text, float x, float y) = 0;
  // Presents the canvas, paced to 60 frames per second.
  virtual void Flip() = 0;

  // Pictures: masked and filtered. LoadAnimImage cuts `count` cells of
  // w x h starting at cell `first`; too few whole cells yields 0.
  virtual Image LoadImage(const std::string& path) = 0;
  virtual Image LoadAnimImage(const std::string& path, int w, int h, int first,
                              int count) = 0;
  virtual void MidHandle(Image img) = 0;
  // Waits until the picture's first `frames` cells (every cell with
  // AllFrames) have arrived; false when they never will. A handle comes at
  // once, the pixels may come later: a page fetches the pictures of play
  // while the player reads the help screen.
  static constexpr int AllFrames = -1;
  virtual bool Arrived(Image img, int frames) {
    (void)frames;
    return img != 0;
  }

  // Sound.
  virtual Sound LoadSound(const std::string& path) = 0;
  virtual Channel PlaySound(Sound snd) = 0;
  virtual bool ChannelPlaying(Channel chn) = 0;
  virtual void StopChannel(Channel chn) = 0;

  // Input. The platform takes in window input at fixed points (when Flip
  // returns, in WaitInput, when a box closes, in FlushMouse and MovePointer);
  // the queries read what was taken in, so a frame's queries agree.
  // The pointer's place in canvas pixels; while a button is held it follows
  // the pointer outside the picture.
  virtual int MouseX() = 0;
  virtual int MouseY() = 0;
  // Left-button presses since the last call; reading resets the count.
  virtual int MouseHit1() = 0;
  // How far from where the last press landed the game may look for what it
  // aimed at: a finger's reach in canvas pixels, none for a mouse's press.
  virtual FingerAim PressReach() = 0;
  // Oldest typed character, or 0 when none is queued.
  virtual int GetKey() = 0;
  virtual bool KeyDown(int key) = 0;
  // The close request; reading clears it.
  virtual bool AppTerminate() = 0;
  // Where the pointer last landed without a path since the previous call (a
  // finger set down; a page's pointer after MovePointer); false when it only
  // moved, leaving x and y as they were. Reading resets it.
  virtual bool PointerJumped(int& x, int& y) = 0;
  virtual void FlushMouse() = 0;
  // Whether the player asked for reduced motion (the system's setting, an
  // option): the picture then leaves out motion that only decorates.
  virtual bool ReducedMotion() = 0;
  // The language the player chose for the game's texts ("fr"), taken in as
  // input like the rest; "" when none was, and the game speaks its own.
  virtual std::string Language() = 0;
  virtual void ShowPointer() = 0;
  virtual void HidePointer() = 0;
  // Puts the pointer at (x, y), also outside the picture, where a drag may
  // have left it.
  virtual void MovePointer(int x, int y) = 0;
  // Sleeps until window input arrives or `ms` pass; keeps the window drawn.
  virtual void WaitInput(int ms) = 0;

  // Modal message boxes with the information icon, in the look given last.
  virtual void SetBoxLook(const BoxLook& look) = 0;
  virtual void Notify(const std::string& text) = 0;
  // OK and Cancel; true only for OK.
  virtual bool Confirm(const std::string& text) = 0;

  // True in a web page: its files come with the page, so a missing one is
  // mended by reloading the page rather than by reinstalling the game.
  virtual bool InPage() const { return false; }
};

// The platform the game runs on; set once by main or by a test.
Platform& P();
void SetPlatform(Platform* p);

}  // namespace plat

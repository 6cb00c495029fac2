// The message box drawn inside the game window, for where the desktop cannot
// show one of its own. The page shows a dialog of its own instead but
// answers it by the same rules, through a host that draws nothing. It
// knows nothing of SDL: its layout and answers are plain functions of the
// text and the input, it paints through a Painter and runs modally through a
// BoxHost, and each platform supplies those two with its own primitives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/rect.h"

namespace plat {

// What a platform offers the box to draw with, in canvas pixels.
class Painter {
 public:
  virtual ~Painter() = default;
  // Blends a filled rectangle over what is there.
  virtual void FillRect(const Rect& r, Rgba c) = 0;
  // One line of UTF-8 text in the built-in 8 x 16 font, unscaled, its
  // top-left corner at (x, y); characters the font lacks are skipped.
  virtual void DrawText(std::string_view text, int x, int y, Rgba c) = 0;
};

enum class Answer { None, Ok, Cancel };
enum class BoxButton { None, Ok, Cancel };
enum class BoxKey { Return, Escape, Other };

struct BoxLine {
  std::string text;
  int x = 0, y = 0;
};

struct BoxLayout {
  Rect frame;    // the whole box, border included
  Rect caption;  // the title bar
  int title_x = 0, title_y = 0;
  std::vector<BoxLine> lines;
  Rect ok;
  Rect cancel;  // empty on a notice
};

// Places a box for `text` centred on a canvas, under the look's caption:
// one line per '\n', each exactly as given (a line too wide for the canvas
// is cut, and lines that do not fit below each other end in "..."), then
// the OK button and, with `with_cancel`, the Cancel button side by side.
BoxLayout LayOutBox(std::string_view text, bool with_cancel,
                    const BoxLook& look, int canvas_w = CanvasW,
                    int canvas_h = CanvasH);

// Return answers OK. Escape answers OK on a notice and Cancel on a
// confirmation; so does a close request.
Answer KeyAnswer(BoxKey key, bool with_cancel);
// The button under a point, if any.
BoxButton ButtonAt(const BoxLayout& lay, int x, int y);

// One input event as the box sees it, in canvas coordinates.
struct BoxEvent {
  enum Kind {
    Nothing,
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    Close,
    Redraw
  };
  Kind kind = Nothing;
  BoxKey key = BoxKey::Other;
  int x = 0, y = 0;
};

// An open box and its answer. Like a desktop's box it answers on release: a
// key or button pressed while the box is open answers when it is let go (a
// button only if the pointer is still on it), so neither half of that press
// is left over for the game, and a key already held when the box opened
// answers nothing.
class MessageBox {
 public:
  MessageBox(std::string_view text, bool with_cancel, const BoxLook& look,
             int canvas_w = CanvasW, int canvas_h = CanvasH);

  // Takes one event; the answer once it is given, Answer::None before.
  Answer Feed(const BoxEvent& ev);

  const BoxLayout& Layout() const { return lay_; }
  bool WithCancel() const { return with_cancel_; }
  BoxButton Hover() const { return hover_; }
  BoxButton Pressed() const { return pressed_; }

  void Draw(Painter& p) const;

 private:
  Answer Release(BoxButton b, int x, int y);

  bool with_cancel_;
  BoxLook look_;
  BoxLayout lay_;
  BoxButton hover_ = BoxButton::None;
  BoxButton pressed_ = BoxButton::None;
  BoxKey armed_key_ = BoxKey::Other;
};

// The platform side of a modal box.
class BoxHost {
 public:
  virtual ~BoxHost() = default;
  // Sleeps until the next input for the box arrives (or a while passes, then
  // Nothing). The host keeps what the game must still see, such as a close
  // request, and hands nothing of the box's input on to the game.
  virtual BoxEvent WaitEvent() = 0;
  // Shows the frozen last frame of the game with the box drawn over it.
  virtual void Present(const MessageBox& box) = 0;
};

// Shows the box and waits until it is answered; never answers by itself.
Answer RunMessageBox(BoxHost& host, MessageBox& box);

}  // namespace plat

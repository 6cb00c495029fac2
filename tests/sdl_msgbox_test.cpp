// The SDL platform where the desktop shows no message box (SDL's dummy video
// driver has none): the box is drawn in the window over the last frame,
// answered by the events pushed before it opens, and none of its input is
// left for the game.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "box_pixels.h"
#include "sdl_window.h"

namespace {

// A box that never answers would hang the test: after a long grace it is
// closed from outside and the test fails.
class Watchdog {
 public:
  // The thread starts inside the initializer list and waits on the mutex, condition and flag, so
  // those members have to be constructed first.
  Watchdog()
      : thread_([this] {
          std::unique_lock lock(m_);
          if (cv_.wait_for(lock, std::chrono::seconds(60),
                           [this] { return done_; }))
            return;
          ADD_FAILURE() << "the box was still open after a minute";
          // One quit might be swallowed without ending the box, so another is pushed every 100 ms
          // until the destructor sets done_. The wait gives up the lock in between, which lets the
          // destructor in.
          while (!done_) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            cv_.wait_for(lock, std::chrono::milliseconds(100));
          }
        }) {}
  // Runs once the box has answered. The flag is set under the lock so the waiting thread can't
  // miss the wake-up, and the join keeps the members alive until that thread has left.
  ~Watchdog() {
    {
      std::lock_guard lock(m_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  // Declared last because members are built in this order: the thread uses all those above from
  // its first moment.
  std::thread thread_;
};

void PushKey(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

void PushButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The event holds a fixed array, so SDL_strlcpy cuts longer text to fit and always ends it with a
// zero.
void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  SDL_PushEvent(&e);
}

void PushWindow(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

void PushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void Press(SDL_Keycode sym) {
  PushKey(SDL_KEYDOWN, sym);
  PushKey(SDL_KEYUP, sym);
}

// Aims at the middle of the rectangle: one at x 100 with width 40 is pressed and released at x
// 120.
void Click(const plat::Rect& r) {
  PushButton(SDL_MOUSEBUTTONDOWN, r.x + r.w / 2, r.y + r.h / 2);
  PushButton(SDL_MOUSEBUTTONUP, r.x + r.w / 2, r.y + r.h / 2);
}

// UTF-8 bytes for Ä, ö and ß. A hex escape runs on through every hex digit after it, so each is
// followed by a character that is not one.
constexpr const char* Text =
    "Zwei Zeilen mit \xc3\x84, \xc3\xb6 und \xc3\x9f\nOK?";

// The input a box leaves behind for the game.
struct LeftOver {
  int hits, key;
  bool escape_held, close;
};
LeftOver Read(plat::Platform& p) {
  LeftOver l{};
  l.hits = p.MouseHit1();
  l.key = p.GetKey();
  l.escape_held = p.KeyDown(plat::KeyEscape);
  l.close = p.AppTerminate();
  return l;
}

TEST(WindowBox, AnswersKeepTheirInputFromTheGameAndACloseStaysPending) {
  WindowScope scope;
  ASSERT_TRUE(scope.p);
  plat::Platform& p = *scope.p;
  // The same text and look as the box the platform will open, so these rectangles tell where its
  // buttons lie.
  const plat::BoxLayout notice = plat::LayOutBox(Text, false, GameBoxLook(""));
  const plat::BoxLayout confirm = plat::LayOutBox(Text, true, GameBoxLook(""));
  // Its middle is 18 pixels left of the box's frame, so a click there hits no button.
  const plat::Rect beside{confirm.frame.x - 20, 10, 4, 4};
  struct Case {
    const char* what;
    bool confirmation;
    std::function<void()> input;
    bool ok;  // the answer (a notice always answers OK)
    bool close_left;
  };
  const Case cases[] = {
      {"Return", true, [] { Press(SDLK_RETURN); }, true, false},
      {"keypad Enter", true, [] { Press(SDLK_KP_ENTER); }, true, false},
      {"Escape", true, [] { Press(SDLK_ESCAPE); }, false, false},
      {"Escape on a notice", false, [] { Press(SDLK_ESCAPE); }, true, false},
      {"typing, a click beside it, then Return", true,
       [&] {
         PushKey(SDL_KEYDOWN, SDLK_a);
         PushText("a");
         PushKey(SDL_KEYUP, SDLK_a);
         Click(beside);
         Press(SDLK_RETURN);
       },
       true, false},
      {"click on OK", true, [&] { Click(confirm.ok); }, true, false},
      {"click on Abbrechen", true, [&] { Click(confirm.cancel); }, false,
       false},
      {"click on a notice's OK", false, [&] { Click(notice.ok); }, true, false},
      {"the window closed", true, [] { PushWindow(SDL_WINDOWEVENT_CLOSE); },
       false, true},
      {"quit on a notice", false, [] { PushQuit(); }, true, true},
      // A release of a key pressed before, and a repeat, answer nothing:
      // the close that follows does.
      {"Return let go, then repeated", true,
       [] {
         PushKey(SDL_KEYUP, SDLK_RETURN);
         PushKey(SDL_KEYDOWN, SDLK_RETURN, true);
         PushKey(SDL_KEYUP, SDLK_RETURN);
         PushQuit();
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Confirm and Notify block this thread until answered, so the whole input must be queued
    // beforehand.
    c.input();
    Watchdog guard;
    // Notify gives no answer to compare, so the comma expression puts true in its place; a notice
    // case really tests that the box closes and what it leaves behind.
    const bool ok = c.confirmation ? p.Confirm(Text) : (p.Notify(Text), true);
    EXPECT_EQ(ok, c.ok);
    const LeftOver l = Read(p);
    EXPECT_EQ(l.hits, 0);
    EXPECT_EQ(l.key, 0);
    EXPECT_FALSE(l.escape_held);
    EXPECT_EQ(l.close, c.close_left);
  }
}

TEST(WindowBox, IsDrawnOverTheLastFrameAndRedrawnWhenExposed) {
  WindowScope scope;
  ASSERT_TRUE(scope.p);
  plat::Platform& p = *scope.p;
  p.ClsColor(20, 110, 40);
  p.Cls();
  p.Flip();
  // Queued ahead of Escape, so the box meets both window events while still open and has to
  // survive them.
  PushWindow(SDL_WINDOWEVENT_EXPOSED);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Press(SDLK_ESCAPE);
  {
    Watchdog guard;
    EXPECT_FALSE(p.Confirm(Text));
  }

  // A second box with equal text, kind and look serves as the reference for the one Confirm drew.
  const plat::MessageBox box(Text, true, GameBoxLook(""));
  const plat::Rect f = box.Layout().frame;
  // Nothing has been flipped since the box closed, so the window still shows it.
  RgbImage shown = WindowPixels();
  // The loops below index by canvas coordinates; a missing window gives an empty image and stops
  // here.
  ASSERT_EQ(shown.w, plat::CanvasW);
  ASSERT_EQ(shown.h, plat::CanvasH);
  // The reference covers just the frame, in rows of f.w pixels of 3 bytes: with f.w at 300, pixel
  // (2, 1) starts at byte 906.
  const RgbImage want = RenderBoxFrame(box);
  int wrong = 0;
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      wrong +=
          std::memcmp(shown.At(f.x + x, f.y + y),
                      want.rgb.data() + (std::size_t(y) * f.w + x) * 3, 3) != 0;
  EXPECT_EQ(wrong, 0) << "pixels of the box unlike the reference";
  // Points outside the frame, one of them directly beside its left edge, must keep the colour of
  // the frame flipped before the box opened.
  for (const auto& [x, y] : {std::pair{5, 5},
                             {plat::CanvasW - 1, plat::CanvasH - 1},
                             {f.x - 1, f.y + f.h / 2}}) {
    const std::uint8_t* px = shown.At(x, y);
    EXPECT_EQ(px[0], 20);
    EXPECT_EQ(px[1], 110);
    EXPECT_EQ(px[2], 40);
  }
}

}  // namespace

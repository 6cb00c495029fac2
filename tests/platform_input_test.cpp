// The input facts of the SDL platform, fed with hand-made SDL events that
// it reads as the game's window reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "sdl_window.h"
#include "test_helpers.h"

namespace {

using th::Button;
using th::Key;
using th::Motion;
using th::Text;
using th::Window;

constexpr Uint32 Down = SDL_MOUSEBUTTONDOWN, Up = SDL_MOUSEBUTTONUP;

TEST(PlatformInput, MouseFollowsTheLastMotionAndCountsLeftPresses) {
  SdlInput w;
  ASSERT_TRUE(w.p);
  plat::Platform& p = *w.p;
  w.Send({Motion(10, 20), Motion(862, 599)});
  EXPECT_EQ(p.MouseX(), 862);
  EXPECT_EQ(p.MouseY(), 599);

  for (int i = 0; i < 3; ++i)
    w.Queue({Button(Down, SDL_BUTTON_LEFT, 862, 599),
             Button(Up, SDL_BUTTON_LEFT, 862, 599)});
  w.Send({Button(Down, SDL_BUTTON_RIGHT, 862, 599)});
  EXPECT_EQ(p.MouseHit1(), 3);
  EXPECT_EQ(p.MouseHit1(), 0);

  // A button is where it says, whatever motion came before it.
  w.Send({Motion(10, 20), Button(Down, SDL_BUTTON_LEFT, 300, 200)});
  EXPECT_EQ(p.MouseX(), 300);
  EXPECT_EQ(p.MouseY(), 200);
  p.FlushMouse();
  EXPECT_EQ(p.MouseHit1(), 0);
}

TEST(PlatformInput, TypedCharactersAndHeldKeys) {
  SdlInput w;
  ASSERT_TRUE(w.p);
  plat::Platform& p = *w.p;
  // A letter comes as a key press and then its text.
  w.Send({Key(SDL_KEYDOWN, SDLK_a), Text("a"),
          Text("\xc3\xa4"),       // ä of a German layout
          Text("\xe2\x82\xac!"),  // two characters in one event
          Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYDOWN, SDLK_KP_ENTER),
          Key(SDL_KEYDOWN, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_TAB),
          Key(SDL_KEYDOWN, SDLK_ESCAPE),
          Key(SDL_KEYDOWN, SDLK_ESCAPE, true),  // auto-repeat
          // Keys that type nothing are only held.
          Key(SDL_KEYDOWN, SDLK_F1), Key(SDL_KEYDOWN, SDLK_LSHIFT),
          Key(SDL_KEYDOWN, SDLK_LEFT)});
  EXPECT_EQ(w.Typed(),
            (std::vector<int>{'a', 228, 0x20ac, '!', 13, 13, 8, 9, 27, 27}));
  EXPECT_TRUE(p.KeyDown(27));
  EXPECT_TRUE(p.KeyDown('a'));
  EXPECT_TRUE(p.KeyDown(SDLK_F1));
  w.Send({Key(SDL_KEYUP, SDLK_ESCAPE)});
  EXPECT_FALSE(p.KeyDown(27));
  EXPECT_TRUE(p.KeyDown(SDLK_F1));
}

// F11 switches full screen and back; the game never sees the key.
TEST(PlatformInput, F11BelongsToTheWindow) {
  SdlInput w;
  ASSERT_TRUE(w.p);
  plat::Platform& p = *w.p;
  SDL_Window* win = GameWindow();
  ASSERT_NE(win, nullptr);
  for (const bool full : {true, false}) {
    w.Send({Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYDOWN, SDLK_F11, true),
            Key(SDL_KEYUP, SDLK_F11)});
    EXPECT_EQ((SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN) != 0, full);
    EXPECT_EQ(w.Typed(), std::vector<int>{});
    EXPECT_FALSE(p.KeyDown(SDLK_F11));
  }
}

TEST(PlatformInput, TheQueueHoldsTheFirst256Characters) {
  SdlInput w;
  ASSERT_TRUE(w.p);
  for (int i = 0; i < 300; ++i) w.Queue({Text(i < 256 ? "x" : "y")});
  w.p->WaitInput(0);
  EXPECT_EQ(w.Typed(), std::vector<int>(256, 'x'));
  // Reading makes room again, and what comes next is typed in order.
  w.Send({Text("12")});
  EXPECT_EQ(w.Typed(), (std::vector<int>{'1', '2'}));
}

TEST(PlatformInput, BrokenUtf8GivesNothingForItsBytes) {
  SdlInput w;
  ASSERT_TRUE(w.p);
  w.Send(
      {Text("a\xc3"
            "b\xff\xf0\x9f\x98\x80")});
  EXPECT_EQ(w.Typed(), (std::vector<int>{'a', 'b', 0x1f600}));
}

TEST(PlatformInput, CloseRequestIsClearedWhenRead) {
  for (const SDL_Event& e : {th::Ev(SDL_QUIT), Window(SDL_WINDOWEVENT_CLOSE)}) {
    SdlInput w;
    ASSERT_TRUE(w.p);
    EXPECT_FALSE(w.p->AppTerminate());
    w.Send({e});
    EXPECT_TRUE(w.p->AppTerminate());
    EXPECT_FALSE(w.p->AppTerminate());
  }
}

TEST(PlatformInput, ActivationChangesForgetKeysCharactersAndButtons) {
  for (Uint8 what : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST),
                     Uint8(SDL_WINDOWEVENT_FOCUS_GAINED)}) {
    SdlInput w;
    ASSERT_TRUE(w.p);
    plat::Platform& p = *w.p;
    w.Send({Motion(5, 6), Key(SDL_KEYDOWN, SDLK_ESCAPE), Text("q"),
            Button(Down, SDL_BUTTON_LEFT, 5, 6), Window(what)});
    EXPECT_FALSE(p.KeyDown(27));
    EXPECT_EQ(p.GetKey(), 0);
    EXPECT_EQ(p.MouseHit1(), 0);
    EXPECT_EQ(p.MouseX(), 5);  // the pointer has not moved
    w.Send({Text("r")});
    EXPECT_EQ(p.GetKey(), 'r');
  }
}

// Uncovered, the window shows the last frame again at the next wait.
TEST(PlatformInput, AnExposedWindowIsShownAgain) {
  SdlInput w;
  ASSERT_TRUE(w.p);
  plat::Platform& p = *w.p;
  p.ClsColor(20, 110, 40);
  p.Cls();
  p.Flip();
  SDL_Surface* s = SDL_GetWindowSurface(GameWindow());
  ASSERT_NE(s, nullptr);
  auto corner = [] {
    RgbImage shown = WindowPixels();
    const std::uint8_t* px = shown.At(5, 5);
    return px[0] << 16 | px[1] << 8 | px[2];
  };
  ASSERT_EQ(corner(), 20 << 16 | 110 << 8 | 40);
  SDL_FillRect(s, nullptr, 0);  // covered and lost by the desktop
  p.WaitInput(0);
  p.WaitInput(0);
  EXPECT_EQ(corner(), 0) << "shown again unasked";
  w.Send({Window(SDL_WINDOWEVENT_EXPOSED)});
  p.WaitInput(0);
  EXPECT_EQ(corner(), 20 << 16 | 110 << 8 | 40);
}

}  // namespace

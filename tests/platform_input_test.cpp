// The input facts, fed with hand-made SDL events.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/events.h"
#include "test_helpers.h"

using plat::ApplyEvent;
using plat::InputState;

namespace {

using th::Button;
using th::Key;
using th::Motion;
using th::Text;
using th::Window;

std::vector<int> Drain(InputState& in) {
  std::vector<int> out;
  while (const int ch = in.TakeKey()) out.push_back(ch);
  return out;
}

}  // namespace

TEST(PlatformInput, MouseFollowsTheLastMotionAndCountsLeftPresses) {
  InputState in;
  EXPECT_EQ(in.mouse_x, 0);
  EXPECT_EQ(in.mouse_y, 0);
  ApplyEvent(in, Motion(10, 20));
  ApplyEvent(in, Motion(862, 599));
  EXPECT_EQ(in.mouse_x, 862);
  EXPECT_EQ(in.mouse_y, 599);

  for (int i = 0; i < 3; ++i) {
    ApplyEvent(in, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    ApplyEvent(in, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
  }
  ApplyEvent(in, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
  EXPECT_EQ(in.TakeHits(), 3);
  EXPECT_EQ(in.TakeHits(), 0);

  ApplyEvent(in, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
  in.FlushMouse();
  EXPECT_EQ(in.TakeHits(), 0);
  EXPECT_FALSE(in.left_down);
}

TEST(PlatformInput, TypedCharactersAndHeldKeys) {
  InputState in;
  // A letter comes as a key press and then its text.
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_a));
  ApplyEvent(in, Text("a"));
  ApplyEvent(in, Text("\xc3\xa4"));       // ä of a German layout
  ApplyEvent(in, Text("\xe2\x82\xac!"));  // two characters in one event
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_RETURN));
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_KP_ENTER));
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_BACKSPACE));
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_TAB));
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_ESCAPE));
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // auto-repeat
  // Keys that type nothing are only held.
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_F1));
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_LSHIFT));
  ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_LEFT));
  EXPECT_EQ(Drain(in),
            (std::vector<int>{'a', 228, 0x20ac, '!', 13, 13, 8, 9, 27, 27}));
  EXPECT_TRUE(in.held.count(27));
  EXPECT_TRUE(in.held.count('a'));
  EXPECT_TRUE(in.held.count(SDLK_F1));
  ApplyEvent(in, Key(SDL_KEYUP, SDLK_ESCAPE));
  EXPECT_FALSE(in.held.count(27));
  EXPECT_TRUE(in.held.count(SDLK_F1));
}

TEST(PlatformInput, TheQueueHoldsTheFirst256Characters) {
  InputState in;
  for (int i = 0; i < 300; ++i) ApplyEvent(in, Text(i < 256 ? "x" : "y"));
  const auto got = Drain(in);
  EXPECT_EQ(got, std::vector<int>(256, 'x'));
  // Room again after reading, and the ring keeps its order past the wrap.
  ApplyEvent(in, Text("12"));
  EXPECT_EQ(Drain(in), (std::vector<int>{'1', '2'}));
}

TEST(PlatformInput, BrokenUtf8GivesNothingForItsBytes) {
  InputState in;
  ApplyEvent(in, Text("a\xc3"
                      "b\xff\xf0\x9f\x98\x80"));
  EXPECT_EQ(Drain(in), (std::vector<int>{'a', 'b', 0x1f600}));
}

TEST(PlatformInput, CloseRequestIsClearedWhenRead) {
  for (const SDL_Event& e : {[] {
                               SDL_Event q{};
                               q.type = SDL_QUIT;
                               return q;
                             }(),
                             Window(SDL_WINDOWEVENT_CLOSE)}) {
    InputState in;
    EXPECT_FALSE(in.TakeClose());
    ApplyEvent(in, e);
    EXPECT_TRUE(in.TakeClose());
    EXPECT_FALSE(in.TakeClose());
  }
}

TEST(PlatformInput, ActivationChangesForgetKeysCharactersAndButtons) {
  for (Uint8 what : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST),
                     Uint8(SDL_WINDOWEVENT_FOCUS_GAINED)}) {
    InputState in;
    ApplyEvent(in, Motion(5, 6));
    ApplyEvent(in, Key(SDL_KEYDOWN, SDLK_ESCAPE));
    ApplyEvent(in, Text("q"));
    ApplyEvent(in, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    ApplyEvent(in, Window(what));
    EXPECT_TRUE(in.held.empty());
    EXPECT_EQ(in.TakeKey(), 0);
    EXPECT_EQ(in.TakeHits(), 0);
    EXPECT_FALSE(in.left_down);
    EXPECT_EQ(in.mouse_x, 5);  // the pointer has not moved
    ApplyEvent(in, Text("r"));
    EXPECT_EQ(in.TakeKey(), 'r');
  }
}

TEST(PlatformInput, ExposeAsksForARedraw) {
  InputState in;
  ApplyEvent(in, Window(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_TRUE(in.exposed);
}

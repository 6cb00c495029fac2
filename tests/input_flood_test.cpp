// Input beyond what a hand does: storms of events in one frame on the SDL
// platform, floods of presses and keys through the game, a pointer that leaves
// the window and comes back, and a close request in every modal box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "fake_platform.h"
#include "game/game.h"
#include "game/globals.h"
#include "platform/input_state.h"
#include "sdl_window.h"
#include "test_helpers.h"

using plat::InputState;

namespace {

using th::Button;
using th::Key;
using th::Motion;
using th::Text;
using th::Window;

// A storm of every kind of event between two take-ins of the SDL platform,
// many times over: what it reads must be exactly what a careful count of
// the same events gives.
TEST(InputFlood, StormsBetweenReadsAddUpExactly) {
  SdlInput w;
  ASSERT_TRUE(w.p);
  plat::Platform& p = *w.p;
  std::mt19937 rng(7);
  auto roll = [&](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  std::deque<int> typed;  // what the queue should hold
  auto type = [&](int ch) {
    if (typed.size() < InputState::QueueSize) typed.push_back(ch);
  };
  int mx = 0, my = 0;
  for (int round = 0; round < 40; ++round) {
    int presses = 0;
    for (int i = 0; i < 5000; ++i) {
      switch (roll(6)) {
        case 0:
          mx = roll(863);
          my = roll(600);
          w.Queue({Motion(mx, my)});
          break;
        case 1: {
          const Uint8 b = roll(3) == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
          w.Queue({Button(SDL_MOUSEBUTTONDOWN, b, mx, my),
                   Button(SDL_MOUSEBUTTONUP, b, mx, my)});
          if (b == SDL_BUTTON_LEFT) ++presses;
          break;
        }
        case 2:
          // Enter typed with auto-repeat: each repeat types again.
          w.Queue({Key(SDL_KEYDOWN, SDLK_RETURN, roll(2) == 1)});
          type(13);
          break;
        case 3:
          w.Queue({Key(SDL_KEYUP, SDLK_RETURN, false)});
          break;
        case 4: {
          const char c = static_cast<char>('a' + roll(26));
          w.Queue(
              {Key(SDL_KEYDOWN, c, false), Text(c), Key(SDL_KEYUP, c, false)});
          type(c);
          break;
        }
        default:
          w.Queue({Key(SDL_KEYDOWN, SDLK_LEFT, true)});  // types nothing
          break;
      }
    }
    p.WaitInput(0);
    ASSERT_EQ(p.MouseX(), mx);
    ASSERT_EQ(p.MouseY(), my);
    ASSERT_EQ(p.MouseHit1(), presses);
    ASSERT_EQ(p.MouseHit1(), 0);
    // Letters were all released; only Enter and the arrow may still be held.
    for (int c = 'a'; c <= 'z'; ++c) ASSERT_FALSE(p.KeyDown(c)) << char(c);
    // The queue is read only partly, so the next storm meets a ring whose
    // head has moved on.
    for (int n = roll(300); n > 0 && !typed.empty(); --n) {
      ASSERT_EQ(p.GetKey(), typed.front());
      typed.pop_front();
    }
  }
  while (!typed.empty()) {
    ASSERT_EQ(p.GetKey(), typed.front());
    typed.pop_front();
  }
  EXPECT_EQ(p.GetKey(), 0);
}

// Leaving and entering the window are no motion: the position stays where
// the pointer was last seen over the window. While a button is held SDL
// follows the pointer outside, with positions beyond the window.
TEST(InputFlood, PointerLeavingTheWindowKeepsItsLastPlace) {
  SdlInput w;
  ASSERT_TRUE(w.p);
  plat::Platform& p = *w.p;
  w.Send({Motion(860, 300), Text('k'),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 860, 300),
          Window(SDL_WINDOWEVENT_LEAVE)});
  EXPECT_EQ(p.MouseX(), 860);
  EXPECT_EQ(p.MouseY(), 300);
  w.Send({Motion(-40, 700)});  // dragged outside
  EXPECT_EQ(p.MouseX(), -40);
  EXPECT_EQ(p.MouseY(), 700);
  w.Send({Window(SDL_WINDOWEVENT_ENTER)});
  EXPECT_EQ(p.MouseX(), -40);
  // Nothing typed or pressed is lost on the way.
  EXPECT_EQ(p.GetKey(), 'k');
  EXPECT_EQ(p.MouseHit1(), 1);
  w.Send({Motion(12, 34)});
  EXPECT_EQ(p.MouseX(), 12);
  EXPECT_EQ(p.MouseY(), 34);
}

// The game on the fake platform, after start-up, with one butterfly resting
// in slot 0 when asked for.
class GameFlood : public ::testing::Test {
 protected:
  FakeScope scope;
  FakePlatform& f = scope.fake;

  void SetUp() override {
    f.Type('x');
    ASSERT_TRUE(StartUp());
    // A help screen that waits is a game that blocks here: fail, and type so
    // that the test still ends.
    f.on_wait = [this] {
      ADD_FAILURE() << "the game waits for input";
      f.Type('q');
    };
  }

  void Rest(int nr, int x, int y) {
    // Rests for the whole test.
    th::PutResting(0, nr, x, y, TBfly::ActRestOpen, 1000000);
    GoneCnt = BflyCnt - 1;
  }

  void Collect(int n) {
    for (int j = 0; j < n; ++j) Coll[j] = TarList[j];
    CollCnt = n;
  }

  // A calm frame with the mouse at (x, y) and `hits` presses.
  bool FrameAt(int x, int y, int hits = 0) {
    OldMouse = {x, y};
    f.mx = x;
    f.my = y;
    f.hits = hits;
    return Frame();
  }

  int HelpScreens() const {
    return static_cast<int>(std::count(f.log.begin(), f.log.end(), "showptr"));
  }
};

TEST_F(GameFlood, ThousandsOfPressesInOneFrameAreOneStroke) {
  Collect(3);
  Rest(th::NonTarget(), 100, 100);
  f.log.clear();
  ASSERT_TRUE(FrameAt(100, 100, 5000));
  // One stroke sound, one message, one penalty.
  EXPECT_EQ(std::count(f.log.begin(), f.log.end(),
                       "play " + th::FileName(assets::Snd::Swish)),
            1);
  EXPECT_EQ(f.notices.size(), 1u);
  EXPECT_EQ(CollCnt, 2);
  ASSERT_TRUE(FrameAt(100, 100));
  EXPECT_EQ(f.notices.size(), 1u);
  EXPECT_EQ(CollCnt, 2);
}

TEST_F(GameFlood, AFullQueueOfKeysDrainsWithoutWaiting) {
  // The platform's queue holds 256 characters: each frame takes one to open
  // the help screen, which takes the next to close.
  for (int i = 0; i < 256; ++i) f.Type('a' + i % 26);
  f.log.clear();
  int frames = 0;
  while (!f.keys.empty() && frames < 1000) {
    ASSERT_TRUE(FrameAt(400, 300));
    ++frames;
  }
  EXPECT_EQ(frames, 128);
  EXPECT_EQ(HelpScreens(), 128);
  ASSERT_TRUE(FrameAt(400, 300));
  EXPECT_EQ(HelpScreens(), 128);
  EXPECT_FALSE(f.pointer_shown);
}

TEST_F(GameFlood, PointerThatLeavesAndReturnsFarAwayStartlesOnce) {
  Rest(TarList[0], 700, 300);
  // Out over the right edge: the game keeps seeing the last place, so every
  // frame while it is away is calm.
  ASSERT_TRUE(FrameAt(850, 300));
  for (int i = 0; i < 120; ++i) {
    ASSERT_TRUE(Frame());
    ASSERT_EQ(Scared, 0) << "startled while the pointer was away, frame " << i;
    ASSERT_NE(Bflys[0], nullptr);
  }
  // Back in at the far left: one large motion, a fast frame.
  f.mx = 5;
  ASSERT_TRUE(Frame());
  ASSERT_NE(Bflys[0], nullptr);
  EXPECT_EQ(Bflys[0]->act, 8);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Scared, 1);
  // A drag beyond the window strikes nothing and ends nothing.
  f.mx = -40;
  f.my = 700;
  f.hits = 1;
  f.notices.clear();
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(f.notices.empty());
}

// A close request arrives while each modal box is open. A message keeps its
// rule and the frame then ends the game; the help screen swallows the
// request; the congratulation ends the game unless answered with OK, when
// the next game's help screen swallows it.
TEST_F(GameFlood, CloseRequestInEveryModalBox) {
  enum Struck { Glass, Missing, Collected, Other };
  struct Case {
    const char* what;
    int collected;
    Struck struck;
    bool answer;
    bool goes_on;
    int coll_after;
    int message;  // index into MsgTexts, -1 for none
  };
  const Case cases[] = {
      {"glass with a collection", 3, Glass, true, false, 2, 0},
      {"glass with none", 0, Glass, true, false, 0, 1},
      {"species already collected", 3, Collected, true, false, 2, 2},
      {"no target, with a collection", 3, Other, true, false, 2, 3},
      {"no target, with none", 0, Other, true, false, 0, 4},
      {"congratulation answered OK", 9, Missing, true, true, 0, -1},
      {"congratulation declined", 9, Missing, false, false, 10, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Coll.fill(-1);
    Collect(c.collected);
    int x = 400, y = 285;  // on the pane
    if (c.struck != Glass) {
      x = 100;
      y = 100;
      Rest(c.struck == Missing     ? TarList[9]
           : c.struck == Collected ? TarList[0]
                                   : th::NonTarget(),
           x, y);
    }
    f.notices.clear();
    f.confirms.clear();
    f.answers = {c.answer};
    f.on_box = [this](const std::string&) { f.close_request = true; };
    f.log.clear();
    const bool goes_on = FrameAt(x, y, 1);
    f.on_box = nullptr;

    EXPECT_EQ(goes_on, c.goes_on);
    // Declining ends the program at once, with the request still unread.
    if (c.answer) {
      EXPECT_FALSE(f.close_request) << "the request was left unread";
    }
    EXPECT_EQ(CollCnt, c.coll_after);
    if (c.message >= 0) {
      ASSERT_EQ(f.notices.size(), 1u);
      EXPECT_EQ(f.notices[0], MsgTexts[c.message]);
      EXPECT_TRUE(f.confirms.empty());
    } else {
      EXPECT_TRUE(f.notices.empty());
      EXPECT_EQ(f.confirms.size(), 1u);
    }
    if (c.struck == Collected || c.struck == Other) {
      // The struck butterfly rests on.
      ASSERT_NE(Bflys[0], nullptr);
      EXPECT_EQ(Bflys[0]->act, 4);
    }
    if (c.goes_on) {
      EXPECT_EQ(HelpScreens(), 1);
      EXPECT_EQ(CollDone, 0);
      EXPECT_TRUE(FrameAt(x, y));
    } else {
      // The music plays on until the end handler stops it.
      ASSERT_NE(MusicChn, 0u);
      EXPECT_TRUE(f.ChannelPlaying(MusicChn));
      StopMusic();
      EXPECT_FALSE(f.ChannelPlaying(MusicChn));
    }
    // The next case starts from a game in play again.
    for (auto& slot : Bflys) slot.reset();
    GoneCnt = BflyCnt;
    CollDone = 0;
    f.close_request = false;
    if (MusicChn != 0) MusicChn = f.PlaySound(Music);
  }

  // The help screen, opened by a typed key: play goes on.
  f.Type('h');
  f.on_wait = [this] { f.close_request = true; };
  f.log.clear();
  EXPECT_TRUE(FrameAt(400, 300));
  EXPECT_EQ(HelpScreens(), 1);
  EXPECT_FALSE(f.close_request);
  EXPECT_TRUE(FrameAt(400, 300));

  // The help screen at start-up: the game starts and plays.
  f.log.clear();
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(HelpScreens(), 1);
  EXPECT_FALSE(f.close_request);
  EXPECT_TRUE(FrameAt(400, 300));
}

}  // namespace

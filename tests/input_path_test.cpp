// The one input path: plain events applied to the state, routed while a box
// is open, taken in at fixed points; a pointer that jumps, and a drag past
// the window's edge, as the frame loop sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "fake_platform.h"
#include "game/game.h"
#include "game/globals.h"
#include "platform/box_route.h"
#include "platform/input_state.h"
#include "platform/sdl/events.h"
#include "sdl_window.h"
#include "test_helpers.h"

namespace {

namespace ev = plat::ev;
using plat::BoxEvent;
using plat::BoxKey;
using plat::InputEvent;

TEST(InputApply, EachEventChangesItsOwnPartOfTheState) {
  constexpr int Right = 2, Esc = 27, Arrow = 0x40000050;
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    int x, y;
    bool landed;
    int hits;
    bool down;
    std::set<int> held;
    std::vector<int> typed;
    bool close;
  } cases[] = {
      {"a move far outside",
       {ev::Moved(-40, 700)},
       -40,
       700,
       false,
       0,
       false,
       {},
       {},
       false},
      {"a jump lands",
       {ev::Moved(5, 5), ev::Jumped(700, 20)},
       700,
       20,
       true,
       0,
       false,
       {},
       {},
       false},
      {"left presses count, released or not",
       {ev::Pressed(), ev::Released(), ev::Pressed()},
       0,
       0,
       false,
       2,
       true,
       {},
       {},
       false},
      {"another button counts nothing",
       {ev::Pressed(Right)},
       0,
       0,
       false,
       0,
       false,
       {},
       {},
       false},
      {"Escape is held and types",
       {ev::KeyDown(Esc, Esc)},
       0,
       0,
       false,
       0,
       false,
       {Esc},
       {Esc},
       false},
      {"a repeat types again",
       {ev::KeyDown(Esc, Esc), ev::KeyRepeat(Esc, Esc)},
       0,
       0,
       false,
       0,
       false,
       {Esc},
       {Esc, Esc},
       false},
      {"a key that types nothing is only held",
       {ev::KeyDown(Arrow)},
       0,
       0,
       false,
       0,
       false,
       {Arrow},
       {},
       false},
      {"a character without a key holds nothing",
       {ev::Typed(228)},
       0,
       0,
       false,
       0,
       false,
       {},
       {228},
       false},
      {"a release lets go, the character stays",
       {ev::KeyDown('a', 'a'), ev::KeyUp('a')},
       0,
       0,
       false,
       0,
       false,
       {},
       {'a'},
       false},
      {"a lost focus forgets all but the place",
       {ev::Moved(5, 6), ev::KeyDown(Esc, Esc), ev::Pressed(),
        ev::FocusChanged()},
       5,
       6,
       false,
       0,
       false,
       {},
       {},
       false},
      {"a close request",
       {ev::CloseRequest()},
       0,
       0,
       false,
       0,
       false,
       {},
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::InputState in;
    for (const InputEvent& e : c.events) plat::ApplyEvent(in, e);
    EXPECT_EQ(in.mouse_x, c.x);
    EXPECT_EQ(in.mouse_y, c.y);
    int lx = -1, ly = -1;
    EXPECT_EQ(in.TakeLanding(lx, ly), c.landed);
    if (c.landed) {
      EXPECT_EQ(lx, c.x);
      EXPECT_EQ(ly, c.y);
    }
    EXPECT_FALSE(in.TakeLanding(lx, ly)) << "a landing is read once";
    EXPECT_EQ(in.TakeHits(), c.hits);
    EXPECT_EQ(in.left_down, c.down);
    EXPECT_EQ(in.held, c.held);
    EXPECT_EQ(std::vector<int>(in.queue.begin(), in.queue.end()), c.typed);
    EXPECT_EQ(in.TakeClose(), c.close);
  }
}

TEST(InputRoute, PressesAndTypingAreTheBoxsTheRestReachesTheGameToo) {
  constexpr int KeypadEnter = 0x40000058;
  struct Case {
    const char* what;
    std::vector<InputEvent> before;  // routed first, the box at (10, 20)
    InputEvent event;
    BoxEvent box;
    bool to_game;
  } cases[] = {
      {"a move",
       {},
       ev::Moved(-30, 40),
       {BoxEvent::MouseMove, BoxKey::Other, -30, 40},
       true},
      {"a jump",
       {},
       ev::Jumped(50, 60),
       {BoxEvent::MouseMove, BoxKey::Other, 50, 60},
       true},
      {"a press where the pointer is",
       {ev::Moved(30, 40)},
       ev::Pressed(),
       {BoxEvent::MouseDown, BoxKey::Other, 30, 40},
       false},
      {"a release",
       {},
       ev::Released(),
       {BoxEvent::MouseUp, BoxKey::Other, 10, 20},
       true},
      {"another button's press", {}, ev::Pressed(2), {}, false},
      {"another button's release", {}, ev::Released(2), {}, true},
      {"Return",
       {},
       ev::KeyDown('\r', '\r'),
       {BoxEvent::KeyDown, BoxKey::Return},
       false},
      {"Escape",
       {},
       ev::KeyDown(27, 27),
       {BoxEvent::KeyDown, BoxKey::Escape},
       false},
      {"a letter",
       {},
       ev::KeyDown('a', 'a'),
       {BoxEvent::KeyDown, BoxKey::Other},
       false},
      {"a character without a key", {}, ev::Typed('a'), {}, false},
      {"a repeat presses nothing new",
       {},
       ev::KeyRepeat('\r', '\r'),
       {},
       false},
      {"keypad Enter let go reads as Return",
       {ev::KeyDown(KeypadEnter, '\r')},
       ev::KeyUp(KeypadEnter),
       {BoxEvent::KeyUp, BoxKey::Return},
       true},
      {"a key held from before let go",
       {},
       ev::KeyUp(27),
       {BoxEvent::KeyUp, BoxKey::Other},
       true},
      {"a lost focus", {}, ev::FocusChanged(), {BoxEvent::Redraw}, true},
      {"a close request", {}, ev::CloseRequest(), {BoxEvent::Close}, true},
      {"the system's end request",
       {},
       ev::EndRequest(),
       {BoxEvent::Close},
       true},
      {"a wish for calm", {}, ev::Calm(true), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::BoxRoute route(10, 20);
    for (const InputEvent& e : c.before) route.Route(e);
    const std::size_t before = route.ForGame().size();
    const BoxEvent got = route.Route(c.event);
    EXPECT_EQ(got.kind, c.box.kind);
    EXPECT_EQ(got.key, c.box.key);
    EXPECT_EQ(got.x, c.box.x);
    EXPECT_EQ(got.y, c.box.y);
    const bool to_game = route.ForGame().size() > before;
    EXPECT_EQ(to_game, c.to_game);
    if (to_game) {
      EXPECT_EQ(route.ForGame().back(), c.event);
    }
  }
}

// The SDL platform takes its window input in when a frame is shown or a
// wait ends; queries in between all read the same moment.
TEST(InputSnapshot, TheSdlPlatformTakesInOnlyAtFixedPoints) {
  WindowScope scope;
  ASSERT_TRUE(scope.p);
  plat::Platform& p = *scope.p;
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  p.Flip();
  const int x0 = p.MouseX();
  push(th::Motion(x0 + 100, 50));
  push(th::Text('k'));
  EXPECT_EQ(p.MouseX(), x0);
  EXPECT_EQ(p.GetKey(), 0);
  p.Flip();
  EXPECT_EQ(p.MouseX(), x0 + 100);
  EXPECT_EQ(p.MouseY(), 50);
  EXPECT_EQ(p.GetKey(), 'k');
  push(th::Motion(x0 + 7, 8));
  EXPECT_EQ(p.MouseX(), x0 + 100);
  p.WaitInput(0);
  EXPECT_EQ(p.MouseX(), x0 + 7);
}

// The game on the fake platform with a butterfly at rest far from the
// pointer: a fast frame startles it.
class PointerMotion : public ::testing::Test {
 protected:
  FakeScope scope;
  FakePlatform& f = scope.fake;

  void SetUp() override {
    f.Type('x');
    ASSERT_TRUE(StartUp());
    GoneCnt = BflyCnt - 1;
    OldMouse = {100, 300};
    f.mx = 100;
    f.my = 300;
  }

  // One frame after `events` came during the last pacing wait: was it fast?
  bool Fast(std::initializer_list<InputEvent> events) {
    th::PutResting(0, th::NonTarget(), 400, 500, TBfly::ActRestOpen, 1000000);
    Scared = 0;
    f.Deliver(events);
    EXPECT_TRUE(Frame());
    return Bflys[0] && Bflys[0]->act == TBfly::ActStartled;
  }

  void LeaveHelp() {
    f.Type('h');
    f.on_wait = [this] { f.Type('q'); };
    f.log.clear();
    ASSERT_TRUE(Frame());
    f.on_wait = nullptr;
    ASSERT_EQ(std::count(f.log.begin(), f.log.end(), "showptr"), 1);
  }
};

TEST_F(PointerMotion, AJumpIsNoMotionButWhatFollowsItIs) {
  struct Case {
    const char* what;
    std::initializer_list<InputEvent> events;
    bool fast;
  };
  const Case cases[] = {
      {"a move that far is fast", {ev::Moved(700, 300)}, true},
      {"a jump that far is calm", {ev::Jumped(700, 300)}, false},
      {"a move there, then a finger set down",
       {ev::Moved(700, 300), ev::Jumped(700, 300)},
       false},
      {"32 pixels dragged after landing",
       {ev::Jumped(700, 300), ev::Moved(732, 300)},
       false},
      {"33 pixels dragged after landing",
       {ev::Jumped(700, 300), ev::Moved(733, 300)},
       true},
      {"dragged back to where it was",
       {ev::Jumped(700, 300), ev::Moved(100, 300)},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    EXPECT_EQ(Fast(c.events), c.fast);
    EXPECT_EQ(OldMouse[0], f.mx);
    EXPECT_FALSE(Fast({})) << "the next frame measures from where it is";
  }
}

// A page cannot put the system pointer back where the net was: the real
// pointer's next move, from wherever it is, jumps.
TEST_F(PointerMotion, LeavingHelpOnAPageIsCalmAndADragThenCounts) {
  for (const bool page : {true, false}) {
    SCOPED_TRACE(page ? "a page" : "a desktop");
    SetUp();
    f.page_pointer = page;
    LeaveHelp();
    EXPECT_EQ(Fast({ev::Moved(700, 300)}), !page);
    if (page) {
      EXPECT_TRUE(Fast({ev::Moved(760, 300)}));
    }
  }
}

// Dragged past the left edge of a full screen 1920 x 1080 (black bars left
// and right) and let go there: the game saw the whole way.
TEST_F(PointerMotion, ADragPastTheEdgeIsSeenWhole) {
  const plat::Letterbox screen = plat::FitCanvas(1920, 1080, 863, 600);
  const plat::Point inside = plat::CanvasToWindow(screen, {10, 300}, 863, 600);
  auto at = [&](int wx, int wy) {
    std::vector<InputEvent> out;
    plat::TranslateEvent(th::Motion(wx, wy), screen, {}, out);
    EXPECT_EQ(out.size(), 1u);
    return out.at(0);
  };
  OldMouse = {10, 300};
  f.mx = 10;
  EXPECT_FALSE(Fast({at(inside.x, inside.y)}));
  EXPECT_TRUE(Fast({ev::Pressed(), at(-200, inside.y)}));
  EXPECT_LT(f.mx, -200) << "on the canvas's scale";
  EXPECT_FALSE(Fast({ev::Released(), at(-200, inside.y)}));
  EXPECT_TRUE(Fast({at(inside.x, inside.y)}));

  EXPECT_FALSE(Fast({at(inside.x - 30, inside.y)}))
      << "over the bar, a few pixels off";
  EXPECT_LT(f.mx, 0);
}

// A key typed while a drag is out of the window opens the help screen;
// leaving it puts the system pointer back out there, where the net was, on
// a desktop and a page alike. Nothing moved meanwhile; coming back in from
// out there is a fast mouse.
TEST_F(PointerMotion, HelpDuringADragOutOfTheWindowPutsThePointerBackOutThere) {
  for (const bool page : {false, true}) {
    SCOPED_TRACE(page ? "a page" : "a desktop");
    SetUp();
    f.page_pointer = page;
    f.Deliver({ev::Moved(60, 320), ev::Pressed(), ev::Moved(-40, 700)});
    LeaveHelp();
    EXPECT_EQ(OldMouse[0], -40);
    EXPECT_EQ(OldMouse[1], 700);
    EXPECT_EQ(f.mx, -40);
    EXPECT_EQ(f.my, 700);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "move -40 700"), 1);
    EXPECT_FALSE(Fast({ev::Released()}));
    EXPECT_EQ(Fast({ev::Moved(10, 580)}), !page)
        << "a page's pointer jumps back in";
  }
}

// A finger jumps where it comes down and carries its reach and margin in
// canvas pixels; a mouse's press does neither.
TEST(InputTranslate, AFingerSetDownJumpsAndReachesAMousePressDoesNot) {
  const plat::Letterbox half = plat::FitCanvas(1726, 1200, 863, 600);
  SDL_Event press = th::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  press.button.x = 1400;
  press.button.y = 600;
  const plat::FingerAim finger{40, 8};
  std::vector<InputEvent> out;
  plat::TranslateEvent(press, half, finger, out);
  EXPECT_EQ(out, std::vector<InputEvent>{ev::Pressed()});
  press.button.which = SDL_TOUCH_MOUSEID;
  out.clear();
  plat::TranslateEvent(press, half, finger, out);
  EXPECT_EQ(out, (std::vector<InputEvent>{ev::Jumped(700, 300),
                                          ev::Reach(20, 4), ev::Pressed()}));
}

// The desktop's finger in window pixels, by the pixels an inch the display
// tells: 6 mm and 1.2 mm on a laptop's 166 dpi and a 4K monitor's 163,
// rounded up; a display that tells nothing, or a size no screen has, at
// CSS's 96.
TEST(InputTranslate, TheDesktopsFingerFollowsTheDisplaysPixelsAnInch) {
  struct Case {
    float dpi;
    plat::FingerAim want;
  };
  for (const Case& c : {Case{166, {40, 8}}, Case{163, {39, 8}},
                        Case{96, {23, 5}}, Case{0, {23, 5}}, Case{-1, {23, 5}},
                        Case{5000, {23, 5}}, Case{12, {23, 5}}}) {
    SCOPED_TRACE(c.dpi);
    const plat::FingerAim got = plat::FingerInWindow(c.dpi);
    EXPECT_EQ(got.reach, c.want.reach);
    EXPECT_EQ(got.tie, c.want.tie);
  }
}

}  // namespace

// The SDL platform while the desktop's own message box is open. SDL's dummy
// driver has no such box, so a test stands one in here: while it is set,
// SDL_ShowMessageBox is the test's, which queues what reaches the window
// meanwhile; otherwise SDL's own answers.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "sdl_window.h"
#include "test_helpers.h"

namespace {

using BoxFn = std::function<int(int* button)>;
BoxFn StandIn;

// The desktop's box for the life of a scope.
struct SystemBox {
  explicit SystemBox(BoxFn fn) { StandIn = std::move(fn); }
  ~SystemBox() { StandIn = nullptr; }
  SystemBox(const SystemBox&) = delete;
  SystemBox& operator=(const SystemBox&) = delete;
};

}  // namespace

extern "C" int SDL_ShowMessageBox(const SDL_MessageBoxData* data, int* id) {
  if (StandIn) return StandIn(id);
  using Real = int (*)(const SDL_MessageBoxData*, int*);
  static const auto real =
      reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_ShowMessageBox"));
  return real ? real(data, id) : -1;
}

namespace {

using th::Key;
using th::Text;
using th::Window;

constexpr Uint8 Lost = SDL_WINDOWEVENT_FOCUS_LOST;
constexpr Uint8 Gained = SDL_WINDOWEVENT_FOCUS_GAINED;

// Under a window manager the box takes the focus and gives it back, now or
// only after it has gone. The player never left the game: a key held and a
// character typed before the box are still there after it. Leaving the game
// afterwards forgets them as always.
TEST(SystemBox, ItsOwnFocusChangesForgetNothing) {
  struct Case {
    const char* what;
    std::vector<Uint8> during, after;
  };
  const Case cases[] = {{"focus back while the box closes", {Lost, Gained}, {}},
                        {"focus back after the box", {Lost}, {Gained}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlInput w;
    ASSERT_TRUE(w.p);
    plat::Platform& p = *w.p;
    w.Send({Key(SDL_KEYDOWN, SDLK_a), Text("a")});
    {
      const SystemBox box([&](int* button) {
        for (const Uint8 what : c.during) SdlInput::Queue({Window(what)});
        *button = 1;
        return 0;
      });
      EXPECT_TRUE(p.Confirm("?"));
    }
    for (const Uint8 what : c.after) w.Send({Window(what)});
    EXPECT_TRUE(p.KeyDown('a'));
    EXPECT_EQ(w.Typed(), std::vector<int>{'a'});

    w.Send({Text("b"), Window(Lost)});
    EXPECT_FALSE(p.KeyDown('a'));
    EXPECT_EQ(w.Typed(), std::vector<int>{});
  }
}

// An end signal closes the desktop's box (SDL's call then fails). What
// reached the window while it was open belongs to the box as ever: a key
// pressed there must not open the help screen on the way out; only the end
// reaches the game. The exit code says which leaked.
int EndDuringTheBox() {
  SdlInput w;
  if (!w.p) return 2;
  {
    const SystemBox box([](int*) {
      SdlInput::Queue({Key(SDL_KEYDOWN, SDLK_x), Text("x")});
      std::raise(SIGTERM);
      return -1;
    });
    w.p->Notify("?");
  }
  const bool typed = !w.Typed().empty(), held = w.p->KeyDown('x');
  const bool ends = w.p->AppTerminate();
  std::fprintf(stderr, "typed %d, held %d, ends %d\n", typed, held, ends);
  return !typed && !held && ends ? 0 : 1;
}

// The signal stays for the process: the test runs in a child of its own.
TEST(SystemBoxDeathTest, AnEndSignalLetsOnlyTheEndThrough) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(EndDuringTheBox()), ::testing::ExitedWithCode(0),
              "typed 0, held 0, ends 1");
}

}  // namespace

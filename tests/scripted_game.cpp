#include "scripted_game.h"

#include <algorithm>
#include <cstdlib>

#include "fake_platform.h"
#include "game/game.h"
#include "game/globals.h"
#include "platform/draw_log.h"
#include "platform/journal.h"
#include "test_helpers.h"

namespace {

// Plans one frame's input; the events arrive while the frame is shown and
// the game sees them in the next one.
struct Player {
  FakePlatform& f;
  int frames;
  plat::InputEvent last;
  plat::FingerAim finger;  // one that taps beside its goal; none: a mouse
  int x = 400, y = 300;
  int n = 0;
  bool struck_glass = false;

  void Walk(int tx, int ty) {
    x += std::clamp(tx - x, -12, 12);
    y += std::clamp(ty - y, -12, 12);
    f.Feed(plat::ev::Moved(x, y));
  }

  void Click() {
    if (finger.reach > 0) {
      f.Feed(plat::ev::Jumped(x, y));
      f.Feed(plat::ev::Reach(finger.reach, finger.tie));
    }
    f.Feed(plat::ev::Pressed());
    f.Feed(plat::ev::Released());
  }

  // A finger lands beside what it aims at, beyond a mouse's reach.
  int Off() const { return finger.reach > 0 ? 12 : 0; }

  const TBfly* Goal() const {
    for (int i = 0; i < BflyCnt; ++i) {
      const TBfly* b = Bflys[i].get();
      if (b && IsResting(*b) && !layout::OnGlass(b->x, b->y) &&
          th::Missing(b->Nr))
        return b;
    }
    return nullptr;
  }

  void Plan() {
    ++n;
    if (n == frames) {
      f.Feed(last);
    } else if (n == frames / 3) {
      f.Feed(plat::ev::KeyDown('h', 'h'));  // the help screen, and back
      f.Feed(plat::ev::KeyUp('h'));
    } else if (n % 600 == 300) {
      x = x > 400 ? 150 : 650;  // a fast mouse startles the swarm
      f.Feed(plat::ev::Moved(x, y));
    } else if (CollCnt >= 1 && !struck_glass) {
      Walk(th::GlassMidX, th::GlassMidY);
      if (x == th::GlassMidX && y == th::GlassMidY) {
        Click();
        struck_glass = true;
      }
    } else if (const TBfly* g = Goal()) {
      Walk(g->x + Off(), g->y + Off());
      if (x == g->x + Off() && y == g->y + Off()) Click();
    } else if (n % 7 == 0) {
      Walk(x + (n % 14 == 0 ? 5 : -5), y);
    }
  }
};

struct Run {
  FakeScope scope;
  plat::DrawLog log{scope.fake};
  explicit Run(plat::Journal& j) {
    scope.fake.chance.emplace();
    scope.fake.UseJournal(&j);
    plat::SetPlatform(&log);
  }
  PlayedGame Result(int rc) const {
    PlayedGame g;
    g.rc = rc;
    g.draws = log.Text();
    g.boxes = static_cast<int>(scope.fake.notices.size() +
                               scope.fake.confirms.size());
    return g;
  }
};

}  // namespace

PlayedGame RecordScriptedGame(int frames, plat::InputEvent last,
                              const std::vector<plat::InputEvent>& wishes,
                              const plat::FingerAim& finger,
                              const ScriptedWatch& watch) {
  plat::Journal journal;
  Run run(journal);
  FakePlatform& f = run.scope.fake;
  f.now = watch.start_ms;
  // Every help screen is left with a key, and a complete collection is
  // followed by another game.
  f.on_wait = [&] {
    f.Feed(plat::ev::KeyDown(' ', ' '));
    f.Feed(plat::ev::KeyUp(' '));
  };
  for (const plat::InputEvent& wish : wishes) f.Feed(wish);
  int rc = 1;
  if (StartUp()) {
    Player p{f, frames, last, finger};
    do {
      p.Plan();
      if (watch.before_frame) watch.before_frame();
    } while (Frame());
    StopMusic();
    rc = 0;
  }
  PlayedGame g = run.Result(rc);
  g.file = journal.Finish(rc);
  return g;
}

PlayedGame ReplayOnFake(plat::Recording rec,
                        const std::vector<plat::InputEvent>& live_wishes) {
  plat::Journal journal(std::move(rec));
  Run run(journal);
  for (const plat::InputEvent& wish : live_wishes) run.scope.fake.Feed(wish);
  // The fake's own clock stands still: every moment comes from the file.
  run.scope.fake.now = 777;
  run.scope.fake.flip_advances = false;
  run.scope.fake.on_wait = [] {};
  PlayedGame g = run.Result(GameMain());
  g.out_of_step = journal.OutOfStep();
  return g;
}

// Whole games on the fake platform: a scripted player walks the net to
// resting butterflies, catches, is punished, wins, and plays again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "fake_platform.h"
#include "game/game.h"
#include "game/globals.h"
#include "test_helpers.h"

namespace {

struct Player {
  FakePlatform& f;
  int x = 400, y = 300;
  bool struck_glass_with_loss = false;
  bool struck_wrong = false;
  int idle = 0;

  // Steps of at most 20 pixels per axis keep the mouse calm.
  bool WalkTo(int tx, int ty) {
    x += std::clamp(tx - x, -20, 20);
    y += std::clamp(ty - y, -20, 20);
    return x == tx && y == ty;
  }

  // One frame of play; false when the game loop ended.
  bool Step() {
    int hits = 0;
    const TBfly* goal = nullptr;
    const TBfly* wrong = nullptr;
    for (int i = 0; i < BflyCnt; ++i) {
      const TBfly* b = Bflys[i].get();
      if (!b || !IsResting(*b)) continue;
      // A butterfly resting on the pane cannot be caught through the glass.
      if (layout::OnGlass(b->x, b->y)) continue;
      if (th::Missing(b->Nr) && !goal) goal = b;
      if (!th::Missing(b->Nr) && !wrong && b->x > 0) wrong = b;
    }
    if (CollCnt >= 2 && !struck_glass_with_loss) {
      if (WalkTo(th::GlassMidX, th::GlassMidY)) {
        hits = 1;
        struck_glass_with_loss = true;
      }
    } else if (CollCnt >= 3 && !struck_wrong && wrong) {
      if (WalkTo(wrong->x, wrong->y)) {
        hits = 1;
        struck_wrong = true;
      }
    } else if (goal) {
      idle = 0;
      if (WalkTo(goal->x, goal->y)) hits = 1;
    } else if (++idle > 900) {
      // Nothing worth catching rests here: startle the swarm away.
      x = x > 400 ? 300 : 500;
      idle = 0;
    }
    f.mx = x;
    f.my = y;
    f.hits = hits;
    return Frame();
  }
};

TEST(WholeGame, FromStartUpThroughTwoGames) {
  FakeScope scope;
  FakePlatform& f = scope.fake;
  f.gen.seed(2024);
  f.Type(' ');
  ASSERT_TRUE(StartUp());
  f.on_wait = [&] { f.Type('w'); };  // leaves every later help screen
  f.answers = {true, false};         // one more game, then no more

  Player p{f};
  // An empty collection: the pane only scolds.
  f.hits = 1;
  f.mx = th::GlassMidX;
  f.my = th::GlassMidY;
  ASSERT_TRUE(Frame());
  ASSERT_EQ(f.notices.size(), 1u);
  EXPECT_EQ(f.notices[0], MsgTexts[1]);

  int frames = 0;
  bool running = true;
  size_t games_won = 0;
  while (running && frames < 400000) {
    running = p.Step();
    ++frames;
    // The collection's bookkeeping holds in every frame.
    ASSERT_EQ(std::count_if(Coll.begin(), Coll.begin() + 10,
                            [](int c) { return c != -1; }),
              CollCnt);
    ASSERT_LE(GoneCnt, BflyCnt);
    if (f.confirms.size() > games_won) {
      ++games_won;
      p.struck_glass_with_loss = p.struck_wrong = false;
    }
  }
  EXPECT_FALSE(running) << "no end after " << frames << " frames";
  EXPECT_EQ(games_won, 2u);
  EXPECT_EQ(f.confirms.size(), 2u);
  // Both kinds of penalty happened along the way.
  EXPECT_NE(std::find(f.notices.begin(), f.notices.end(), MsgTexts[0]),
            f.notices.end());
  EXPECT_TRUE(std::find(f.notices.begin(), f.notices.end(), MsgTexts[2]) !=
                  f.notices.end() ||
              std::find(f.notices.begin(), f.notices.end(), MsgTexts[3]) !=
                  f.notices.end());
  StopMusic();
  EXPECT_FALSE(f.ChannelPlaying(MusicChn));
  RecordProperty("frames", frames);
}

}  // namespace

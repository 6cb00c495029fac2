// Butterflies on the fake platform: the species assets, build, the entry
// and landing-spot choosers, and the behaviour of show on a virtual clock
// with scripted chance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "bfly/TBfly.h"
#include "fake_platform.h"
#include "game/globals.h"
#include "test_helpers.h"

namespace {

using Strings = std::vector<std::string>;

class BflyTest : public ::testing::Test {
 protected:
  FakeScope fs;
  FakePlatform& f = fs.fake;

  void SetUp() override {
    TBfly::cfg(60, 70);
    for (auto& s : Bflys) s.reset();
    BflyCnt = 1;
    BflyIdx = 0;
    GoneCnt = 0;
    Scared = 0;
  }
  void TearDown() override {
    for (auto& s : Bflys) s.reset();
  }

  TBfly& Put(int slot) { return th::PutBfly(slot); }
  TBfly& Resting(int slot, int act, int x, int y) {
    return th::PutResting(slot, 0, x, y, act);
  }
  // Shows the butterfly of a slot `ms` later; what it drew.
  std::vector<DrawCall> Show(int slot, int ms) {
    f.now += static_cast<std::uint32_t>(ms);
    f.draws.clear();
    f.rand_log.clear();
    BflyIdx = slot;
    Bflys[slot]->show();
    return f.draws;
  }
  void Script(std::vector<int> ints, std::vector<float> floats = {}) {
    f.ints.assign(ints.begin(), ints.end());
    f.floats.assign(floats.begin(), floats.end());
  }
  // A new butterfly of species 3 at (-46, 300), r = 90, in slot 0.
  TBfly& BuildAtLeftEdge() {
    Script({3, 0, 300, 1000}, {0.25f});
    Bflys[0] = TBfly::build();
    return *Bflys[0];
  }
};

// A wing beat runs from spread wings (cell 0) up to closed wings (the last
// cell) and back down, in small steps and never showing a cell twice; with
// one step every 10 ms the three styles beat slow (every cell), medium and
// fast. A resting beat rocks the wings one cell at a time up to cell 3 and
// back.
TEST_F(BflyTest, CfgBuildsWingTablesThatBeatSmoothly) {
  EXPECT_EQ(FrmCnt, layout::CellCnt);
  const std::span<const int> beats[] = {FlapSeq1, FlapSeq2, FlapSeq3};
  std::size_t prev_len = FrmCnt + 1;
  for (const auto seq : beats) {
    SCOPED_TRACE(seq.size());
    EXPECT_LT(seq.size(), prev_len);
    prev_len = seq.size();
    const auto top = std::max_element(seq.begin(), seq.end());
    EXPECT_EQ(seq.front(), 0);
    EXPECT_EQ(*top, FrmCnt - 1);
    EXPECT_TRUE(std::is_sorted(seq.begin(), top + 1, std::less_equal<>()));
    EXPECT_TRUE(std::is_sorted(top, seq.end(), std::greater_equal<>()));
    std::vector<int> cells(seq.begin(), seq.end());
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end());
    // No jumps, the wrap back to cell 0 included.
    for (std::size_t i = 0; i < seq.size(); ++i)
      EXPECT_LE(std::abs(seq[(i + 1) % seq.size()] - seq[i]), 3) << i;
  }
  EXPECT_EQ(FlapSeq1.size(), static_cast<std::size_t>(FrmCnt));
  for (std::size_t i = 0; i < SitSeq.size(); ++i)
    EXPECT_EQ(std::abs(SitSeq[(i + 1) % SitSeq.size()] - SitSeq[i]), 1) << i;
  EXPECT_EQ(SitSeq[0], 0);
  EXPECT_EQ(*std::max_element(SitSeq.begin(), SitSeq.end()), 3);
}

TEST_F(BflyTest, CfgLoadsStripsAndIconsInOrder) {
  plat::Image prev = 0;
  for (int n = 0; n < SpeciesCnt; ++n) {
    EXPECT_EQ(BflyImg[n], f.ImageOf(assets::Path(assets::Pic::Strip, n))) << n;
    EXPECT_EQ(BflyIcon[n], f.ImageOf(assets::Path(assets::Pic::Icon, n))) << n;
    // Loaded strip, then icon, species by species.
    EXPECT_GT(BflyImg[n], prev);
    EXPECT_GT(BflyIcon[n], BflyImg[n]);
    prev = BflyIcon[n];
    EXPECT_EQ(f.anim_cells[BflyImg[n]],
              (std::array<int, 4>{layout::CellW, layout::CellH, 0, FrmCnt}));
    EXPECT_TRUE(f.mid_handled.count(BflyImg[n]) &&
                f.mid_handled.count(BflyIcon[n]));
  }
}

TEST_F(BflyTest, BuildDrawsInOrderAndClearsScared) {
  Scared = 1;
  f.rand_log.clear();
  Script({7, 1, 600, 2500}, {0.5f});
  auto b = TBfly::build();
  const std::string species = "0.." + std::to_string(SpeciesCnt - 1) + "=7";
  EXPECT_EQ(f.rand_log, (Strings{species, "0..3=1", "0..600=600", "f=0.500000",
                                 "1000..5000=2500"}));
  EXPECT_EQ(Scared, 0);
  EXPECT_EQ(b->Nr, 7);
  EXPECT_EQ(b->x, 846);
  EXPECT_EQ(b->y, 600);
  EXPECT_EQ(b->r, 180.0f);
  EXPECT_EQ(b->rot_per, 2500);
  EXPECT_EQ(b->act, 0);
  EXPECT_EQ(b->x_Tar, 0);
  EXPECT_EQ(b->mvd_x, 0.0f);
  ASSERT_TRUE(b->XY_TiCtr && b->R_TiCtr);
  EXPECT_EQ(b->R_TiCtr->StTi, static_cast<std::int32_t>(f.now));
  EXPECT_EQ(b->XY_TiCtr->StTi, 0);
}

TEST_F(BflyTest, EdgePositionsIncludeTheCorners) {
  struct Case {
    int edge, coord;
    Point want;
    const char* range;
  } cases[] = {
      {0, 0, {-46, 0}, "0..600"}, {0, 600, {-46, 600}, "0..600"},
      {1, 0, {846, 0}, "0..600"}, {1, 600, {846, 600}, "0..600"},
      {2, 0, {0, -46}, "0..800"}, {2, 800, {800, -46}, "0..800"},
      {3, 0, {0, 646}, "0..800"}, {3, 800, {800, 646}, "0..800"},
  };
  for (const auto& c : cases) {
    f.rand_log.clear();
    Script({c.edge, c.coord});
    EXPECT_EQ(GetEdgePos(), c.want) << c.edge << " " << c.coord;
    EXPECT_EQ(f.rand_log,
              (Strings{"0..3=" + std::to_string(c.edge),
                       std::string(c.range) + "=" + std::to_string(c.coord)}));
  }
}

TEST_F(BflyTest, LandingSpotsKeepClearOfSwarmMates) {
  struct Mate {
    int slot, x, y, x_Tar, y_Tar;
  };
  struct Case {
    const char* what;
    int cnt, idx;
    std::vector<Mate> mates;
    std::vector<int> draws;  // candidates, x then y
    Point want;
  } cases[] = {
      {"near a mate's target on both axes",
       2,
       0,
       {{1, 600, 450, 300, 300}},
       {391, 209, 392, 300},
       {392, 300}},
      {"near a mate's rest point",
       2,
       0,
       {{1, 200, 200, 600, 450}},
       {291, 109, 109, 292},
       {109, 292}},
      {"a mate not yet shown blocks (0, 0)",
       2,
       0,
       {{1, -46, 300, 0, 0}},
       {91, 91, 46, 92},
       {46, 92}},
      {"entry and exit points never block",
       2,
       0,
       {{1, -46, 46, 846, 554}},
       {46, 46},
       {46, 46}},
      {"its own spot is ignored",
       2,
       1,
       {{1, 300, 300, 300, 300}},
       {300, 300},
       {300, 300}},
      {"empty slots and slots from BflyCnt on are ignored",
       3,
       0,
       {{2, 600, 450, 600, 450}, {3, 300, 300, 300, 300}},
       {300, 300},
       {300, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& s : Bflys) s.reset();
    for (const auto& m : c.mates) {
      TBfly& b = Put(m.slot);
      b.x = m.x;
      b.y = m.y;
      b.x_Tar = m.x_Tar;
      b.y_Tar = m.y_Tar;
    }
    BflyCnt = c.cnt;
    BflyIdx = c.idx;
    if (!Bflys[c.idx]) Put(c.idx);  // the one asking sits in its slot
    f.rand_log.clear();
    Script(c.draws);
    EXPECT_EQ(Bflys[c.idx]->getNTar(), c.want);
    EXPECT_EQ(f.rand_log.size(), c.draws.size());
    EXPECT_EQ(f.rand_log.front(), "46..754=" + std::to_string(c.draws[0]));
    EXPECT_EQ(f.rand_log[1], "46..554=" + std::to_string(c.draws[1]));
  }
}

TEST_F(BflyTest, LandingSpotSearchGivesUpAfterAThousandCandidates) {
  TBfly& mate = Put(1);
  mate.x_Tar = mate.x = 300;
  mate.y_Tar = mate.y = 300;
  TBfly& asking = Put(0);
  BflyCnt = 2;
  BflyIdx = 0;
  std::vector<int> draws;
  for (int i = 0; i < 999; ++i) draws.insert(draws.end(), {300, 300});
  draws.insert(draws.end(), {301, 302});
  draws.insert(draws.end(), {700, 500});  // never reached
  Script(draws);
  f.rand_log.clear();
  EXPECT_EQ(asking.getNTar(), (Point{301, 302}));
  EXPECT_EQ(f.rand_log.size(), 2000u);
}

#ifndef NDEBUG
// show and getNTar find their swarm-mates, and empty their own slot, through
// BflyIdx: a butterfly shown or asking from any other slot is a caller's
// fault, caught at once in builds with assertions.
TEST_F(BflyTest, ShowAndGetNTarInsistOnTheirOwnSlot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Resting, so that show itself must notice: it asks for no target then.
  Resting(0, TBfly::ActRestOpen, 300, 300);
  Put(1);
  BflyCnt = 2;
  BflyIdx = 1;
  EXPECT_DEATH(Bflys[0]->show(), "InOwnSlot");
  EXPECT_DEATH(Bflys[0]->getNTar(), "InOwnSlot");
  BflyIdx = 0;
  TBfly loose;
  EXPECT_DEATH(loose.getNTar(), "InOwnSlot");
}
#endif

TEST_F(BflyTest, NewButterflyFliesInAndRestsOnTheTruncatedArrival) {
  TBfly& b = BuildAtLeftEdge();

  // First show: spot, easing, turn, period; nothing drawn.
  Script({354, 300, 0, 0, 2000}, {0.5f});
  EXPECT_TRUE(Show(0, 0).empty());
  EXPECT_EQ(f.rand_log, (Strings{"46..754=354", "46..554=300", "0..14=0",
                                 "0..14=0", "f=0.500000", "1000..5000=2000"}));
  EXPECT_EQ(b.act, 1);
  EXPECT_EQ(b.fly_per, 3200);  // 8 ms a pixel over 400 pixels
  EXPECT_EQ(b.r_way, 270.0f);  // (90 + 180) mod 360

  // Halfway: linear easing puts it at x = 154; the turn (started by build)
  // is at 0.8 of its period.
  auto d = Show(0, 1600);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].img, BflyImg[3]);
  EXPECT_EQ(d[0].frame, 0);
  EXPECT_FLOAT_EQ(d[0].x, 154.0f);
  EXPECT_FLOAT_EQ(d[0].y, 300.0f);
  EXPECT_NEAR(d[0].rot, 90.0 + 0.9045085 * 270.0, 1e-3);
  EXPECT_EQ(b.frmidx, 1);

  // 3197 ms of 3200: x = 353.625, within a pixel of 354. The turn
  // completes in the same frame.
  Script({1500, 4, 1000, 3000}, {0.0f, 0.0f});
  d = Show(0, 1597);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_FLOAT_EQ(d[0].x, 353.625f);
  EXPECT_EQ(b.act, 4);
  EXPECT_EQ(b.x, 353);
  EXPECT_EQ(b.y, 300);
  EXPECT_EQ(b.wait_per, 3000);
  EXPECT_EQ(b.r, 360.0f);
  EXPECT_EQ(b.frmidx, 0);

  d = Show(0, 16);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x, 353.0f);
  EXPECT_EQ(d[0].y, 300.0f);
  EXPECT_EQ(d[0].frame, 0);
  EXPECT_EQ(d[0].rot, 360.0f);
}

TEST_F(BflyTest, RestTimeThenTakeOffDrawnOnceMoreWithCell11) {
  TBfly& b = Resting(0, 5, 200, 200);
  b.Nr = 2;
  b.r = 30;
  b.r_way = 100;
  b.rot_per = 4200;
  b.wait_per = 3000;

  Script({400});
  auto d = Show(0, 3000);  // not more than the rest time yet
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].frame, 11);
  EXPECT_EQ(b.act, 5);

  Script({500, 200, 0, 0, 400});
  d = Show(0, 1);
  EXPECT_EQ(f.rand_log, (Strings{"46..754=500", "46..554=200", "0..14=0",
                                 "0..14=0", "2..400=400"}));
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].frame, 11);
  EXPECT_EQ(d[0].x, 200.0f);
  EXPECT_EQ(d[0].y, 200.0f);
  EXPECT_EQ(d[0].rot, 30.0f);
  EXPECT_EQ(b.act, 3);
  EXPECT_EQ(b.frmidx, 0);
  EXPECT_EQ(b.fly_per, 2100);  // 7 ms a pixel over 300 pixels

  // Both controllers restarted at take-off: a quarter into the turn.
  d = Show(0, 1050);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].frame, FlapSeq3[0]);
  EXPECT_FLOAT_EQ(d[0].x, 350.0f);
  EXPECT_NEAR(d[0].rot, 30.0 + 0.1464466 * 100.0, 1e-4);
}

TEST_F(BflyTest, TakeOffTowardsItsOwnRestPointLandsAtOnce) {
  TBfly& b = Resting(0, 4, 200, 200);
  b.wait_per = 3000;
  Script({200, 200, 5, 9, 400});
  Show(0, 3001);
  ASSERT_EQ(b.fly_per, 0);
  Script({4, 2000, 3500});
  auto d = Show(0, 16);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x, 200.0f);
  EXPECT_EQ(b.act, 4);
  EXPECT_EQ(b.x, 200);
  EXPECT_EQ(b.y, 200);
  EXPECT_EQ(b.wait_per, 3500);
}

TEST_F(BflyTest, WingCycleShowsItsWholeTableOneStepACall) {
  const std::span<const int> cycles[] = {FlapSeq1, FlapSeq2, FlapSeq3};
  for (int style = 1; style <= 3; ++style) {
    SCOPED_TRACE(style);
    TBfly& b = Put(0);
    b.act = style;
    b.x = 100;
    b.y = 100;
    b.x_Tar = 700;
    b.y_Tar = 500;
    b.fly_per = 100000;
    std::vector<int> cells;
    const std::vector<int> want(cycles[style - 1].begin(),
                                cycles[style - 1].end());
    for (size_t i = 0; i < want.size(); ++i) {
      if (i + 1 == want.size()) Script({1});  // the next cycle's style
      cells.push_back(Show(0, 10).at(0).frame);
    }
    EXPECT_EQ(cells, want);
    EXPECT_EQ(b.act, 1);
    EXPECT_EQ(b.frmidx, 0);
    // Next cycle: a step needs 10 ms, and a late frame steps only once.
    cells.clear();
    for (int ms : {10, 9, 500, 10}) cells.push_back(Show(0, ms).at(0).frame);
    EXPECT_EQ(cells, (std::vector<int>{FlapSeq1[0], FlapSeq1[1], FlapSeq1[1],
                                       FlapSeq1[2]}));
  }
}

TEST_F(BflyTest, RestingWingsPauseThenRunThroughTheirCells) {
  struct Case {
    int act;
    std::vector<int> cells;
  } cases[] = {
      {4, {0, 0, 0, 1, 1, 2, 3, 2, 1, 0}},
      {5, {11, 11, 11, 10, 10, 9, 8, 9, 10, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.act);
    Resting(0, c.act, 300, 300);
    std::vector<int> cells;
    int pauses = 0;
    auto step = [&](int ms) {
      cells.push_back(Show(0, ms).at(0).frame);
      pauses += static_cast<int>(std::count_if(
          f.rand_log.begin(), f.rand_log.end(),
          [](const std::string& s) { return s.rfind("2..400=", 0) == 0; }));
    };
    Script({2});
    step(159);  // 80 x 2 not reached
    Script({400});
    step(1);  // a fresh, longer pause
    Script({2});
    step(0);  // 160 ms >= 80 x 2: the wings move
    step(79);
    step(1);
    for (int i = 0; i < 4; ++i) step(80);
    Script({400});
    step(80);  // back at the pause
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(pauses, 4);
  }
}

TEST_F(BflyTest, StartledRestingButterflyJumpsToAnotherRotation) {
  struct Case {
    int rot_per;
    float rot;  // drawn in the first escape frame
  } cases[] = {
      {1000, 380.0f},  // rested longer than the turn: whole turn at once
      {3000, 240.0f},  // rested half of it: half of r_way
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rot_per);
    Scared = 0;
    TBfly& b = Resting(0, 4, 200, 200);
    b.mvd_x = 200.7f;
    b.mvd_y = 200.2f;
    b.r = 100;
    b.frmidx = 3;
    f.now += 1500;
    b.act = 8;

    Script({0, 200, 0, 0, c.rot_per}, {0.5f});
    EXPECT_TRUE(Show(0, 0).empty());
    EXPECT_EQ(Scared, 1);
    EXPECT_EQ(b.act, 1);
    EXPECT_EQ(b.x, 200);
    EXPECT_EQ(b.y, 200);
    EXPECT_EQ(b.x_Tar, -46);
    EXPECT_EQ(b.fly_per, 984);  // 4 ms a pixel over 246 pixels
    EXPECT_EQ(b.r, 100.0f);
    EXPECT_EQ(b.r_way, 280.0f);

    Script({1000}, {0.0f});
    auto d = Show(0, 0);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FLOAT_EQ(d[0].rot, c.rot);
    EXPECT_EQ(d[0].frame, FlapSeq1[3]);
    EXPECT_EQ(d[0].x, 200.0f);
  }
}

TEST_F(BflyTest, EscapeBeyondAnEdgeEmptiesItsSlotAndCountsItselfGone) {
  struct Case {
    const char* edge;
    int rest_x, rest_y, e, coord;
    int fly_per, short_ms, arrive_ms;
    float arrive_x, arrive_y;
  } cases[] = {
      // 146 px at 4 ms: -44.75 is still out of reach, -45.25 arrives.
      {"left", 100, 300, 0, 300, 584, 579, 2, -45.25f, 300.0f},
      // 96 px: 644.5 is still out of reach, 645.5 arrives.
      {"bottom", 400, 550, 3, 400, 384, 378, 4, 400.0f, 645.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    Scared = 0;
    GoneCnt = 0;
    BflyCnt = 2;
    Resting(0, 4, c.rest_x, c.rest_y).act = 8;
    TBfly& mate = Resting(1, 4, 700, 100);
    Script({c.e, c.coord, 0, 0, 1000}, {0.0f});
    Show(0, 0);
    ASSERT_EQ(Bflys[0]->fly_per, c.fly_per);

    Show(0, c.short_ms);
    ASSERT_TRUE(Bflys[0]);
    auto d = Show(0, c.arrive_ms);
    ASSERT_EQ(d.size(), 1u);  // drawn in its arrival frame
    EXPECT_FLOAT_EQ(d[0].x, c.arrive_x);
    EXPECT_FLOAT_EQ(d[0].y, c.arrive_y);
    EXPECT_FALSE(Bflys[0]);
    EXPECT_EQ(GoneCnt, 1);
    EXPECT_EQ(Bflys[1].get(), &mate);
  }
}

TEST_F(BflyTest, StartledBeforeItsFirstFlightEscapesFromItsEntryPoint) {
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "after its first show" : "never shown");
    TBfly& b = BuildAtLeftEdge();
    if (shown) {
      Script({354, 300, 0, 0, 2000}, {0.5f});
      Show(0, 0);
    }
    b.act = 8;
    Script({1, 100, 0, 0, 1000}, {0.0f});
    EXPECT_TRUE(Show(0, 16).empty());
    EXPECT_EQ(b.x, -46);
    EXPECT_EQ(b.y, 300);
    EXPECT_EQ(b.x_Tar, 846);
    EXPECT_EQ(b.y_Tar, 100);
    EXPECT_EQ(b.fly_per, 3656);  // 4 x |(892, 200)|
    auto d = Show(0, 16);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_LT(d[0].x, -40.0f);  // 16 ms out from the entry point
  }
}

TEST_F(BflyTest, SwarmFliesInRestsApartAndFleesWhenStartled) {
  constexpr int kSwarm = 6;
  BflyCnt = kSwarm;
  for (int i = 0; i < kSwarm; ++i) Bflys[i] = TBfly::build();
  int frame_ms[3] = {16, 17, 17};
  int frames = 0;
  auto frame = [&] {
    f.draws.clear();
    for (BflyIdx = 0; BflyIdx < BflyCnt; ++BflyIdx)
      if (Bflys[BflyIdx]) Bflys[BflyIdx]->show();
    f.now += static_cast<std::uint32_t>(frame_ms[frames++ % 3]);
    return f.draws.size();
  };

  EXPECT_EQ(frame(), 0u);  // new butterflies are not drawn
  std::vector<bool> rested(kSwarm, false);
  std::vector<float> last_r(kSwarm, 0.0f);
  for (int n = 0; n < 60 * 40; ++n) {
    ASSERT_EQ(frame(), static_cast<size_t>(kSwarm));
    for (int i = 0; i < kSwarm; ++i) {
      const TBfly& a = *Bflys[i];
      ASSERT_GE(a.r, last_r[i]);  // turns only go forward
      last_r[i] = a.r;
      if (a.act < 4) continue;
      rested[i] = true;
      EXPECT_TRUE(a.x >= 45 && a.x <= 754 && a.y >= 45 && a.y <= 554);
      for (int j = 0; j < i; ++j) {
        const TBfly& o = *Bflys[j];
        if (o.act < 4) continue;
        EXPECT_GE(std::max(std::abs(a.x - o.x), std::abs(a.y - o.y)), 90)
            << i << " and " << j << " rest too close";
      }
    }
  }
  EXPECT_EQ(std::count(rested.begin(), rested.end(), true), kSwarm);

  for (int i = 0; i < kSwarm; ++i) Bflys[i]->act = 8;
  EXPECT_EQ(frame(), 0u);  // the escape starts undrawn
  EXPECT_EQ(Scared, 1);
  for (int n = 0; n < 60 * 10 && GoneCnt < kSwarm; ++n) frame();
  EXPECT_EQ(GoneCnt, kSwarm);
  for (const auto& s : Bflys) EXPECT_FALSE(s);
}

}  // namespace

// A long run of the real game on the fake platform under a careless player:
// random walks and jumps of the mouse, clicks, typed keys, close requests and
// answers in every box, with the game's invariants checked every frame and
// inside every box. CI runs a short soak; WINGMERE_SOAK_FRAMES=1000000 runs
// the long one (WINGMERE_SOAK_SEED picks another player).
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

#include "fake_platform.h"
#include "game/game.h"
#include "game/globals.h"
#include "test_helpers.h"

#if defined(__SANITIZE_ADDRESS__)
#define WINGMERE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WINGMERE_ASAN 1
#endif
#endif

#ifdef WINGMERE_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return end && *end == '\0' && n > 0 ? n : fallback;
}

// Bytes the program holds on the heap now. Under AddressSanitizer malloc is
// its allocator, which glibc's statistics do not see.
std::size_t HeapInUse() {
#ifdef WINGMERE_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

bool IsLanding(int x, int y) {
  return x >= 46 && x <= 754 && y >= 46 && y <= 554;
}

// Entry and exit points: 46 pixels beyond an edge of the 800 x 600 field.
bool IsEdgePoint(int x, int y) {
  return ((x == -46 || x == 846) && y >= 0 && y <= 600) ||
         ((y == -46 || y == 646) && x >= 0 && x <= 800);
}

// The easing curves swing at most 12.4 % of the way beyond either end, so a
// flight stays within its ends widened by 13 % of its span and a pixel for
// the position truncated when a flight is cut short.
bool WithinFlight(double v, int from, int to) {
  const double pad = 0.13 * std::abs(to - from) + 1.0;
  return v >= std::min(from, to) - pad && v <= std::max(from, to) + pad;
}

std::string CheckBfly(const TBfly& b) {
  const bool never_shown = b.x_Tar == 0 && b.y_Tar == 0;
  if (b.act == 0 || (b.act == 8 && never_shown))
    return IsEdgePoint(b.x, b.y) ? "" : "a new butterfly off its entry point";
  if ((b.act >= 1 && b.act <= 3) || b.act == 8) {
    if (!IsLanding(b.x_Tar, b.y_Tar) && !IsEdgePoint(b.x_Tar, b.y_Tar))
      return "a flight to neither a landing spot nor an exit";
    if (!WithinFlight(b.mvd_x, b.x, b.x_Tar) ||
        !WithinFlight(b.mvd_y, b.y, b.y_Tar))
      return "a butterfly beyond its flight's bounds";
    return "";
  }
  if (b.act == 4 || b.act == 5) {
    if (!IsLanding(b.x_Tar, b.y_Tar) || std::abs(b.x - b.x_Tar) > 1 ||
        std::abs(b.y - b.y_Tar) > 1)
      return "a butterfly resting off its landing spot";
    return "";
  }
  return "a butterfly in state " + std::to_string(b.act);
}

// Every rule that holds between frames and while a box is open; "" if all do.
std::string CheckGame() {
  if (BflyCnt < 2 || BflyCnt > 10 || BflyCnt % 2 != 0)
    return "swarm size " + std::to_string(BflyCnt);
  if (GoneCnt < 0 || GoneCnt > BflyCnt)
    return "GoneCnt " + std::to_string(GoneCnt) + " of " +
           std::to_string(BflyCnt);
  int live = 0;
  for (int i = 0; i < SlotCnt; ++i) {
    if (!Bflys[i]) continue;
    if (i >= BflyCnt) return "slot " + std::to_string(i) + " beyond the swarm";
    ++live;
    if (auto why = CheckBfly(*Bflys[i]); !why.empty())
      return why + " (slot " + std::to_string(i) + ")";
  }
  // Every butterfly of the swarm is either in its slot or counted as gone.
  if (live != BflyCnt - GoneCnt)
    return std::to_string(live) + " butterflies live, " +
           std::to_string(BflyCnt - GoneCnt) + " expected";
  for (int i = 0; i < layout::TargetCnt; ++i) {
    if (TarList[i] < 0 || TarList[i] >= layout::SpeciesCnt)
      return "target out of range";
    for (int k = 0; k < i; ++k)
      if (TarList[k] == TarList[i]) return "a target listed twice";
  }
  int collected = 0;
  for (int j = 0; j < 12; ++j) {
    if (Coll[j] == -1) continue;
    ++collected;
    if (j >= 10 || Coll[j] != TarList[j])
      return "a collected butterfly beside another target";
  }
  if (collected != CollCnt)
    return "CollCnt " + std::to_string(CollCnt) + " with " +
           std::to_string(collected) + " collected";
  return "";
}

// What the careless player saw happen.
struct Tally {
  long frames = 0, startles = 0, catches = 0, boxes = 0, congrats = 0,
       helps = 0, ends = 0;
};

class Player {
 public:
  Player(FakePlatform& f, std::uint32_t seed) : f_(f), rng_(seed) {
    f_.on_wait = [this] { OnHelp(); };
    f_.on_box = [this](const std::string&) { OnBox(); };
  }

  std::string broken;  // the first rule seen broken inside a box
  Tally tally;

  // Sets the input the next frame reads.
  void Prepare() {
    f_.held.clear();  // keys are held for one frame at most
    f_.hits = 0;
    f_.answers = {Roll(4) != 0};

    if (Roll(600) == 0) {
      // A jump: a fast mouse, or the pointer back from outside the window.
      x_ = Between(-60, 920);
      y_ = Between(-60, 660);
    } else {
      Walk();
    }
    f_.mx = x_;
    f_.my = y_;

    if (Roll(1500) == 0) f_.hits += 1 + Roll(3);
    if (Roll(3000) == 0) f_.hits += 2000;
    if (Roll(400) == 0) TypeSomething();
    if (Roll(20000) == 0) f_.held.insert(plat::KeyEscape);
    if (Roll(20000) == 0) f_.close_request = true;

    // Effects end at once; the music ends now and then and is played anew.
    for (auto it = f_.playing.begin(); it != f_.playing.end();)
      it = *it != MusicChn ? f_.playing.erase(it) : std::next(it);
    if (Roll(1000) == 0) f_.playing.erase(MusicChn);
  }

  void Seen(const std::string& why) {
    if (broken.empty() && !why.empty()) broken = why;
  }

 private:
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int Between(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
  }

  void TypeSomething() {
    static constexpr char keys[] = "a Z9\r\x1b\b\t.";
    f_.Type(Roll(3) == 0 ? Between(32, 126) : keys[Roll(sizeof keys - 1)]);
  }

  // Calm steps of at most 20 pixels an axis towards the nearest resting
  // butterfly off the glass that is still missing from the collection, now
  // and then towards one that is not; a stroke on arrival.
  void Walk() {
    if (Roll(3000) == 0) careless_ = true;
    const TBfly* g = nullptr;
    int best = 0;
    for (int i = 0; i < BflyCnt; ++i) {
      const TBfly* b = Bflys[i].get();
      if (!b || !IsResting(*b) || layout::OnGlass(b->x, b->y) ||
          th::Missing(b->Nr) == careless_)
        continue;
      const int d = std::abs(b->x - x_) + std::abs(b->y - y_);
      if (!g || d < best) {
        g = b;
        best = d;
      }
    }
    // Nothing worth a stroke for a while: a wave of the net sends the swarm
    // away, and the next one comes.
    idle_ = g ? 0 : idle_ + 1;
    if (idle_ > 300) {
      idle_ = 0;
      x_ = x_ > 400 ? x_ - 200 : x_ + 200;
      return;
    }
    const int tx = g ? g->x : x_ + Between(-20, 20);
    const int ty = g ? g->y : y_ + Between(-20, 20);
    x_ = std::clamp(x_ + std::clamp(tx - x_, -20, 20), -60, 920);
    y_ = std::clamp(y_ + std::clamp(ty - y_, -20, 20), -60, 660);
    if (g && x_ == tx && y_ == ty) {
      f_.hits += 1 + Roll(2);
      careless_ = false;
    }
  }

  // The help screen waits: a key, a close request, a click or nothing.
  void OnHelp() {
    ++tally.helps;
    Seen(CheckGame());
    const int r = Roll(10);
    if (r < 6) TypeSomething();
    if (r == 6 || r == 7) f_.close_request = true;
    if (Roll(4) == 0) f_.hits += 1;
  }

  // A box is open: the player may ask to close, type, click or move.
  void OnBox() {
    ++tally.boxes;
    if (CollDone == 1) ++tally.congrats;
    Seen(CheckGame());
    switch (Roll(40)) {
      case 0:
        f_.close_request = true;
        break;
      case 2:
        TypeSomething();
        break;
      case 3:
        f_.hits += 1;
        break;
      case 4:
        f_.mx = Between(0, 862);
        break;
      default:
        break;
    }
  }

  FakePlatform& f_;
  std::mt19937 rng_;
  int x_ = 400, y_ = 300;
  bool careless_ = false;
  int idle_ = 0;
};

// The fake keeps a record of everything; the soak empties it so that only
// the game's own memory is measured.
void ForgetRecords(FakePlatform& f, bool release) {
  f.log.clear();
  f.rand_log.clear();
  f.notices.clear();
  f.confirms.clear();
  f.image_path.clear();
  f.sound_path.clear();
  f.mid_handled.clear();
  f.anim_cells.clear();
  f.channel_sound.clear();
  if (release) {
    f.draws.clear();
    f.last_frame.clear();
    for (auto* v : {&f.log, &f.rand_log, &f.notices, &f.confirms})
      v->shrink_to_fit();
    f.draws.shrink_to_fit();
    f.last_frame.shrink_to_fit();
  }
}

TEST(Soak, CarelessPlayerKeepsEveryRule) {
  const long frames = EnvNumber("WINGMERE_SOAK_FRAMES", 200000);
  const auto seed =
      static_cast<std::uint32_t>(EnvNumber("WINGMERE_SOAK_SEED", 1));
  const long warm = std::min(frames / 2, 3000L);

  FakeScope scope;
  FakePlatform& f = scope.fake;
  // Start a few seconds before the signed 32-bit stamps wrap.
  const std::uint32_t clock_start = 0x7fffe000u;
  f.now = clock_start;
  Player player(f, seed);
  f.Type(' ');
  ASSERT_TRUE(StartUp());

  std::size_t heap_warm = 0;
  int caught_before = 0;
  bool scared_before = false;
  for (long n = 0; n < frames; ++n) {
    if (n == warm) {
      ForgetRecords(f, true);
      heap_warm = HeapInUse();
    }
    player.Prepare();
    const bool calm_scene = Scared == 0;
    const bool goes_on = Frame();
    ++player.tally.frames;
    if (calm_scene && Scared == 1 && !scared_before) ++player.tally.startles;
    scared_before = Scared == 1;
    player.tally.catches += std::max(0, CollCnt - caught_before);

    ASSERT_EQ(player.broken, "") << "inside a box before frame " << n;
    ASSERT_EQ(CheckGame(), "") << "after frame " << n;
    if (goes_on) {
      ASSERT_EQ(CollDone, 0) << "a complete collection left unanswered";
    } else {
      // The player left: the end handler runs, and the game is started anew
      // as a new run of the program would.
      ++player.tally.ends;
      StopMusic();
      ASSERT_FALSE(MusicChn != 0 && f.ChannelPlaying(MusicChn));
      f.held.clear();
      ASSERT_TRUE(StartUp()) << "restart after frame " << n;
    }
    caught_before = CollCnt;
    ForgetRecords(f, false);
  }
  ForgetRecords(f, true);
  const std::size_t heap_end = HeapInUse();

  const Tally& t = player.tally;
  std::printf(
      "soak: %ld frames, %u s of play, seed %u: %ld startles, %ld catches, %ld "
      "boxes, "
      "%ld congratulations, %ld help waits, %ld ends and restarts; heap %zu "
      "-> %zu bytes\n",
      t.frames, (f.now - clock_start) / 1000, seed, t.startles, t.catches,
      t.boxes, t.congrats, t.helps, t.ends, heap_warm, heap_end);

  // Memory is flat: at most ten butterflies' worth and some slack apart.
  const auto grown = static_cast<long>(heap_end) - static_cast<long>(heap_warm);
  EXPECT_LT(std::labs(grown), 16 * 1024) << "heap moved by " << grown;

  // The player must have reached every corner of the game for the run to
  // mean anything.
  EXPECT_GT(t.startles, 0);
  EXPECT_GT(t.catches, 0);
  EXPECT_GT(t.boxes, 0);
  EXPECT_GT(t.congrats, 0);
  EXPECT_GT(t.helps, 0);
  EXPECT_GT(t.ends, 0);
}

}  // namespace

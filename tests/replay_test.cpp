// A recorded game played back: the same drawings in the same order, the
// same boxes and the same ending, and a recording changed in one clock
// reading or one event gives another game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "fake_platform.h"
#include "game/game.h"
#include "game/language.h"
#include "platform/draw_log.h"
#include "platform/journal.h"
#include "platform/recording.h"
#include "scripted_game.h"

using plat::RecEntry;

namespace {

// Half a minute of play: long enough for catches, a penalty box, a startled
// swarm and the help screen.
constexpr int Frames = 1800;

// The first line where two drawing logs part, or -1; the logs run to
// megabytes, too long to print whole.
int FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(sa, la));
    const bool more_b = static_cast<bool>(std::getline(sb, lb));
    if (!more_a && !more_b) return -1;
    if (more_a != more_b || la != lb) {
      ADD_FAILURE() << "line " << line << ":\n  " << la << "\n  " << lb;
      return line;
    }
  }
}

plat::Recording Parsed(const std::vector<std::uint8_t>& file) {
  auto r = plat::ParseRecording(file.data(), file.size());
  EXPECT_EQ(r.error, plat::RecordingError::None);
  return r.recording.value_or(plat::Recording{});
}

const PlayedGame& Recorded() {
  static const PlayedGame game = RecordScriptedGame(Frames);
  return game;
}

TEST(Replay, TheGameIsDrawnAgainDrawingForDrawing) {
  const PlayedGame& rec = Recorded();
  ASSERT_EQ(rec.rc, 0);
  ASSERT_GE(rec.boxes, 1) << "the script should meet a box";
  const PlayedGame again = ReplayOnFake(Parsed(rec.file));
  EXPECT_FALSE(again.out_of_step);
  EXPECT_EQ(again.rc, rec.rc);
  EXPECT_EQ(again.boxes, rec.boxes);
  EXPECT_EQ(FirstDifference(again.draws, rec.draws), -1);
}

// A replay shows what the recording's player saw: a calm game is replayed
// calm on a machine that does not ask for it, and a shaken one shaken on a
// machine that does. Without the recorded wish the calm game is shaken.
TEST(Replay, TheRecordedWishForCalmIsWhatCounts) {
  constexpr int Short = 700;  // the script startles a swarm at frame 300
  const auto escape = plat::ev::KeyDown(plat::KeyEscape, plat::KeyEscape);
  for (const bool calm : {true, false}) {
    SCOPED_TRACE(calm ? "recorded calm" : "recorded shaken");
    const PlayedGame rec =
        RecordScriptedGame(Short, escape, {plat::ev::Calm(calm)});
    ASSERT_EQ(rec.rc, 0);
    const PlayedGame again =
        ReplayOnFake(Parsed(rec.file), {plat::ev::Calm(!calm)});
    EXPECT_FALSE(again.out_of_step);
    EXPECT_EQ(FirstDifference(again.draws, rec.draws), -1);
    if (!calm) continue;
    plat::Recording stripped = Parsed(rec.file);
    int wishes = 0;
    for (RecEntry& e : stripped.entries) {
      wishes += static_cast<int>(std::erase_if(e.events, [](const auto& ev) {
        return ev.kind == plat::InputKind::Calm;
      }));
      if (e.kind == RecEntry::Events && e.events.empty()) {
        e.kind = RecEntry::Idle;
        e.count = 1;
      }
    }
    ASSERT_EQ(wishes, 1);
    // Compared whole: the logs are too long to print.
    EXPECT_TRUE(ReplayOnFake(std::move(stripped)).draws != rec.draws)
        << "the replay without the wish was calm all the same";
  }
}

// A replay speaks the language its game was played in, whatever the
// replaying machine's; a game recorded before there were languages is a
// German one.
TEST(Replay, TheRecordedLanguageIsWhatCounts) {
  constexpr int Short = 700;
  const auto escape = plat::ev::KeyDown(plat::KeyEscape, plat::KeyEscape);
  const auto french = plat::ev::Language(plat::LanguageCode("fr"));
  const PlayedGame rec = RecordScriptedGame(Short, escape, {french});
  ASSERT_EQ(rec.rc, 0);
  EXPECT_NE(rec.draws.find(TrIn("fr", HelpLines[0])), std::string::npos);
  const auto polish = plat::ev::Language(plat::LanguageCode("pl"));
  const PlayedGame again = ReplayOnFake(Parsed(rec.file), {polish});
  EXPECT_FALSE(again.out_of_step);
  EXPECT_EQ(FirstDifference(again.draws, rec.draws), -1);
  const PlayedGame german = ReplayOnFake(Parsed(Recorded().file), {polish});
  EXPECT_EQ(german.draws.find(TrIn("pl", HelpLines[0])), std::string::npos);
  EXPECT_NE(german.draws.find(HelpLines[0]), std::string::npos);
}

// A game played by finger replays stroke for stroke: each tap keeps its
// reach, so the replay strikes the same butterflies, whether it was made
// with the reach of today's game or with one of an older game (22 CSS
// pixels on a phone held sideways, and no margin). Without the reaches the
// same taps catch another game's share.
TEST(Replay, AFingersGameStrikesTheSameButterflies) {
  const auto escape = plat::ev::KeyDown(plat::KeyEscape, plat::KeyEscape);
  struct Case {
    const char* what;
    plat::FingerAim finger;
  };
  for (const Case& c : {Case{"today's, phone held sideways",
                             {layout::PagePx(layout::FingerReachTenthMm, 561),
                              layout::PagePx(layout::FingerTieTenthMm, 561)}},
                        Case{"an older game's", {34, 0}}}) {
    SCOPED_TRACE(c.what);
    const PlayedGame rec = RecordScriptedGame(Frames, escape, {}, c.finger);
    ASSERT_EQ(rec.rc, 0);
    const PlayedGame again = ReplayOnFake(Parsed(rec.file));
    EXPECT_FALSE(again.out_of_step);
    EXPECT_EQ(FirstDifference(again.draws, rec.draws), -1);
    plat::Recording stripped = Parsed(rec.file);
    int reaches = 0;
    for (RecEntry& e : stripped.entries)
      reaches += static_cast<int>(std::erase_if(e.events, [](const auto& ev) {
        return ev.kind == plat::InputKind::Reach;
      }));
    ASSERT_GT(reaches, 0);
    EXPECT_TRUE(ReplayOnFake(std::move(stripped)).draws != rec.draws)
        << "the taps without their reach played the same game";
  }
}

// A game the system ended (SIGTERM) ends at the same frame in its replay.
TEST(Replay, AGameEndedByTheSystemEndsThereAgain) {
  const PlayedGame rec = RecordScriptedGame(400, plat::ev::EndRequest());
  ASSERT_EQ(rec.rc, 0);
  const PlayedGame again = ReplayOnFake(Parsed(rec.file));
  EXPECT_FALSE(again.out_of_step);
  EXPECT_EQ(again.rc, rec.rc);
  EXPECT_EQ(FirstDifference(again.draws, rec.draws), -1);
}

// Each change is one a faulty recorder or reader could make; none may go
// unseen in what is drawn.
TEST(Replay, AChangedClockReadingOrALostEventChangesTheGame) {
  struct Case {
    const char* what;
    bool (*change)(plat::Recording&);
  };
  const Case cases[] = {
      {"a clock reading later by 40 ms",
       [](plat::Recording& r) {
         // One reading in the middle of play, alone in its run.
         int seen = 0;
         for (RecEntry& e : r.entries) {
           if (e.kind == RecEntry::Clock && ++seen == 400) {
             e.value += 40;
             return true;
           }
         }
         return false;
       }},
      {"a lost click",
       [](plat::Recording& r) {
         for (RecEntry& e : r.entries) {
           for (auto it = e.events.begin(); it != e.events.end(); ++it) {
             if (*it == plat::ev::Pressed()) {
               e.events.erase(it);
               return true;
             }
           }
         }
         return false;
       }},
      {"a lost move",
       [](plat::Recording& r) {
         int seen = 0;
         for (RecEntry& e : r.entries) {
           if (e.kind == RecEntry::Events && e.events.size() == 1 &&
               e.events[0].kind == plat::InputKind::Move && ++seen == 100) {
             e.events.clear();
             e.kind = RecEntry::Idle;
             return true;
           }
         }
         return false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::Recording rec = Parsed(Recorded().file);
    ASSERT_TRUE(c.change(rec));
    const PlayedGame again = ReplayOnFake(std::move(rec));
    EXPECT_TRUE(again.out_of_step || again.draws != Recorded().draws);
  }
}

TEST(Replay, BoxesComeBackWithTheirAnswersForAsLongAsTheyStayed) {
  std::vector<std::uint8_t> file;
  {
    plat::Journal rec;
    FakeScope s;
    s.fake.UseJournal(&rec);
    s.fake.answers = {false, true};
    s.fake.on_box = [&](const std::string&) { s.fake.now += 1500; };
    EXPECT_FALSE(plat::P().Confirm("a"));
    EXPECT_TRUE(plat::P().Confirm("b"));
    plat::P().Notify("c");
    file = rec.Finish(0);
  }
  plat::Journal replay(Parsed(file));
  FakeScope s;
  s.fake.UseJournal(&replay);
  s.fake.answers = {true, false};  // what a live player would answer
  const std::uint32_t start = s.fake.now;
  EXPECT_FALSE(plat::P().Confirm("a"));
  EXPECT_TRUE(plat::P().Confirm("b"));
  plat::P().Notify("c");
  EXPECT_EQ(s.fake.confirms, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.fake.notices, (std::vector<std::string>{"c"}));
  EXPECT_EQ(s.fake.now - start, 4500u);
  EXPECT_FALSE(replay.OutOfStep());
  EXPECT_EQ(replay.RecordedEnd(), 0);
}

// The player's clicks and moves do not reach a replay; closing the window,
// Escape or the system's end request ends it within the frame.
TEST(Replay, ThePlayersInputOnlyEndsIt) {
  const std::string& recorded = Recorded().draws;
  for (const auto& last :
       {plat::ev::CloseRequest(), plat::ev::KeyDown(plat::KeyEscape),
        plat::ev::EndRequest()}) {
    SCOPED_TRACE(static_cast<int>(last.kind));
    plat::Journal replay(Parsed(Recorded().file));
    FakeScope s;
    s.fake.chance.emplace();
    s.fake.UseJournal(&replay);
    s.fake.on_wait = [] {};
    plat::DrawLog log(s.fake);
    plat::SetPlatform(&log);
    ASSERT_TRUE(StartUp());
    for (int i = 0; i < 200; ++i) {
      s.fake.Feed(plat::ev::Moved(i * 37 % 800, i * 53 % 600));
      s.fake.Feed(plat::ev::Pressed());
      s.fake.Feed(plat::ev::Released());
      s.fake.Feed(plat::ev::KeyDown('x', 'x'));
      ASSERT_TRUE(Frame()) << "frame " << i;
    }
    EXPECT_EQ(recorded.compare(0, log.Text().size(), log.Text()), 0)
        << "the replay went another way under the player's input";
    s.fake.Feed(last);
    // Taken in at this frame's end, it ends the next one.
    const bool on = Frame() && Frame();
    EXPECT_FALSE(on);
    EXPECT_TRUE(replay.Stopped());
  }
}

// The log writes a place to a hundredth as printf's "%.2f" does, which it
// no longer calls: a tie to the even hundredth, and a negative that rounds
// to nothing keeps its sign.
TEST(DrawLog, WritesPlacesToAHundredthAsPrintfDoes) {
  std::vector<float> values = {0.0f,       -0.0f,   0.125f,   0.375f,   -2.625f,
                               0.005f,     -0.004f, 799.995f, 863.0f,   1e7f,
                               123456.78f, -1e12f,  1e-30f,   -0.0049f, 0.015f};
  // Eighths (ties among them) and their neighbours over the canvas.
  for (int k = -9000; k <= 9000; ++k) {
    const float v = static_cast<float>(k) / 8.0f;
    values.insert(values.end(),
                  {v, std::nextafter(v, -1e9f), std::nextafter(v, 1e9f)});
  }
  FakeScope s;
  plat::DrawLog log(s.fake);
  std::string want;
  for (const float v : values) {
    log.DrawImage(0, v, 0, 0);
    char line[128];
    std::snprintf(line, sizeof line,
                  "- 0 %.2f 0.00 0.00 1.00 1.00 255 255 255\n",
                  static_cast<double>(v));
    want += line;
  }
  EXPECT_EQ(FirstDifference(want, log.Text()), -1);
}

}  // namespace

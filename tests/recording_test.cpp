// Recordings: what is written is read back and told again in the same
// order, and every file that is not a whole, unchanged recording is refused.
#include "platform/recording.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/game.h"
#include "platform/journal.h"

namespace fs = std::filesystem;
using plat::InputEvent;
namespace ev = plat::ev;
using plat::Journal;
using plat::RecEntry;
using plat::RecordingError;

namespace {

// A short game touching every kind of entry: runs of clock readings and of
// empty take-ins, the clock's wrap, events far apart and negative, a
// regional language, a box and a wait.
struct Script {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint32_t> clocks;
  std::vector<std::vector<InputEvent>> takeins;
};

Script RecordSample(Journal& j) {
  Script s;
  auto clock = [&](std::uint32_t v) { s.clocks.push_back(j.Clock(v)); };
  auto take = [&](std::vector<InputEvent> ev) {
    j.TakeIn(ev);
    s.takeins.push_back(ev);
  };
  j.Seed(0xfffffff0u);
  clock(0xfffffff0u);
  clock(0xfffffff0u);
  clock(0xfffffff0u);
  take({});
  take({});
  take({ev::Moved(10, 20), ev::Jumped(-300, 20), ev::KeyDown(27, 27),
        ev::Calm(true), ev::Language(plat::LanguageCode("sr@latin"))});
  clock(5);  // past the wrap
  take({});
  clock(5);
  if (j.Replaying()) {
    const auto box = j.NextBox();
    EXPECT_TRUE(box && !box->ok && box->open_ms == 1234);
  } else {
    j.Box(false, 1234);
  }
  j.Wait(250);
  take({ev::Moved(INT32_MIN, INT32_MAX), ev::Pressed(), ev::CloseRequest()});
  clock(4);  // a clock never goes back, but the file must not care
  s.bytes = j.Finish(0);
  return s;
}

Script Sample() {
  Journal j;
  return RecordSample(j);
}

plat::RecordingResult Parse(const std::vector<std::uint8_t>& b) {
  return plat::ParseRecording(b.data(), b.size());
}

TEST(Recording, ReplayTellsEverythingInOrder) {
  const Script rec = Sample();
  auto parsed = Parse(rec.bytes);
  ASSERT_EQ(parsed.error, RecordingError::None);
  Journal replay(std::move(*parsed.recording));
  ASSERT_TRUE(replay.Replaying());
  // The live values replay is handed are ignored.
  const Script again = RecordSample(replay);
  EXPECT_EQ(again.clocks, rec.clocks);
  EXPECT_EQ(again.takeins, rec.takeins);
  EXPECT_FALSE(replay.OutOfStep());
  EXPECT_EQ(replay.RecordedEnd(), 0);
}

// A language's code travels as an event's two numbers: a regional one
// whole, a code of the first languages as it always did (older recordings
// hold those), and anything that is no code as the game's own.
TEST(Recording, ALanguagesCodeIsKeptInTheEventsTwoNumbers) {
  using plat::LanguageCode, plat::LanguageName, plat::PackedLanguage;
  EXPECT_EQ(LanguageCode("fr"), (PackedLanguage{'f' * 256 + 'r', 0}));
  EXPECT_EQ(LanguageCode("pt_BR"),
            (PackedLanguage{(('p' * 256 + 't') * 256 + '_') * 256 + 'B', 'R'}));
  for (const char* code : {"de", "fr", "nds", "pt_BR", "sr@latin", "nb"})
    EXPECT_EQ(LanguageName(LanguageCode(code)), code);
  for (const char* bad : {"", "sr@latinx", "pt-BR", "fr1", "fr\n"}) {
    EXPECT_EQ(LanguageCode(bad), PackedLanguage{}) << bad;
    EXPECT_EQ(LanguageName(LanguageCode(bad)), "") << bad;
  }
  // A second half after a short first one, or a number below zero, is no
  // code.
  EXPECT_EQ(LanguageName({'f' * 256 + 'r', 'R'}), "");
  EXPECT_EQ(LanguageName({0, 'R'}), "");
  EXPECT_EQ(LanguageName({-1, 0}), "");
  EXPECT_EQ(LanguageName({'f' * 256 + 1, 0}), "");
}

TEST(Recording, RepliesFromTheRecordingNotTheMachine) {
  Journal rec;
  rec.Seed(77);
  rec.Clock(1000);
  std::vector<InputEvent> moved{ev::Moved(5, 6)};
  rec.TakeIn(moved);
  rec.Box(true, 900);
  rec.Wait(40);
  auto parsed = Parse(rec.Finish(3));
  ASSERT_TRUE(parsed.recording);
  Journal j(std::move(*parsed.recording));
  EXPECT_EQ(j.Seed(1), 77u);
  EXPECT_EQ(j.Clock(2), 1000u);
  std::vector<InputEvent> live{ev::KeyDown(27, 27)};
  j.TakeIn(live);
  EXPECT_EQ(live, moved);
  const auto box = j.NextBox();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->ok);
  EXPECT_EQ(box->open_ms, 900u);
  EXPECT_EQ(j.Wait(0), 40u);
  EXPECT_EQ(j.RecordedEnd(), 3);
}

TEST(Recording, AGameThatAsksOtherwiseIsOutOfStep) {
  const Script rec = Sample();
  struct Case {
    const char* what;
    void (*ask)(Journal&);
  };
  const Case cases[] = {
      {"a take-in where the clock was read",
       [](Journal& j) {
         std::vector<InputEvent> ev;
         j.TakeIn(ev);
       }},
      {"a clock reading too many",
       [](Journal& j) {
         for (int i = 0; i < 4; ++i) j.Clock(0);
       }},
      {"a box where none was", [](Journal& j) { j.NextBox(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto parsed = Parse(rec.bytes);
    Journal j(std::move(*parsed.recording));
    j.Seed(0);
    c.ask(j);
    EXPECT_TRUE(j.OutOfStep());
    EXPECT_EQ(j.RecordedEnd(), std::nullopt);
  }
}

TEST(Recording, EveryCutAndEveryChangedByteIsRefused) {
  const auto bytes = Sample().bytes;
  ASSERT_EQ(Parse(bytes).error, RecordingError::None);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + n);
    const auto r = Parse(cut);
    EXPECT_FALSE(r.recording) << "cut to " << n;
    EXPECT_EQ(r.error, n == 0 ? RecordingError::Empty : RecordingError::Cut)
        << "cut to " << n;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (int flip : {0x01, 0x80}) {
      auto bad = bytes;
      bad[i] = static_cast<std::uint8_t>(bad[i] ^ flip);
      EXPECT_FALSE(Parse(bad).recording) << "byte " << i << " ^ " << flip;
    }
  }
}

TEST(Recording, EachBrokenFileNamesItsFault) {
  const auto good = Sample().bytes;
  auto trailing = good;
  trailing.push_back(0);
  auto newer = good;
  newer[8] = static_cast<std::uint8_t>(plat::RecordingVersion + 1);
  auto changed = good;
  changed[good.size() / 2] ^= std::uint8_t{0x10};
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n'};
  const std::vector<std::uint8_t> text = {'W', 'm', '2'};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    RecordingError error;
  };
  const Case cases[] = {
      {"trailing", trailing, RecordingError::Trailing},
      {"newer", newer, RecordingError::NewerVersion},
      {"changed", changed, RecordingError::Damaged},
      {"a picture", png, RecordingError::NotRecording},
      {"the magic's start", text, RecordingError::Cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Parse(c.bytes).error, c.error);
    // Both languages say it.
    EXPECT_NE(std::string(RecordingErrorText(c.error)).find('\n'),
              std::string::npos);
  }
}

// A checksum that fits does not make a file whole: contents the writer
// never makes are refused as well.
TEST(Recording, ContentsAreCheckedBeyondTheChecksum) {
  auto make = [](std::vector<std::uint8_t> body, std::uint8_t version = 1) {
    std::vector<std::uint8_t> f = {'W', 'm',  '2',  'R',     'e',
                                   'c', '\r', '\n', version, 0};
    const auto n = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i)
      f.push_back(static_cast<std::uint8_t>(n >> 8 * i));
    f.insert(f.end(), body.begin(), body.end());
    const std::uint32_t crc = plat::Crc32(f.data(), f.size());
    for (int i = 0; i < 4; ++i)
      f.push_back(static_cast<std::uint8_t>(crc >> 8 * i));
    return f;
  };
  ASSERT_EQ(Parse(make({RecEntry::End, 0})).error, RecordingError::None);
  const std::vector<std::vector<std::uint8_t>> bodies = {
      {},                                            // no end
      {RecEntry::Clock, 2, 1},                       // no end
      {RecEntry::End, 0, RecEntry::End, 0},          // more after the end
      {0, RecEntry::End, 0},                         // no such entry
      {RecEntry::Idle, 0, RecEntry::End, 0},         // a run of nothing
      {RecEntry::Events, 200, 1, RecEntry::End, 0},  // more events than bytes
      {RecEntry::Events, 1, 0, RecEntry::End, 0},    // no such event
      {RecEntry::Events, 1, 9, RecEntry::End, 0},    // no end request in 1
      {RecEntry::Box, 2, 0, RecEntry::End, 0},       // neither OK nor Cancel
      {RecEntry::Seed, 0xff, 0xff, 0xff, 0xff, 0x7f, RecEntry::End, 0},
  };
  for (const auto& body : bodies) {
    SCOPED_TRACE(testing::PrintToString(body));
    EXPECT_EQ(Parse(make(body)).error, RecordingError::Damaged);
  }
  // Each version knows the kinds of event up to its newest: version 2 added
  // the end request (9), version 3 the wish for calm (10), version 4 the
  // language (11), version 5 a finger's reach (12); version 6 added no
  // kind (a language's code grew into the event's second field).
  struct Known {
    std::uint8_t version, kind;
    RecordingError error;
  };
  const Known known[] = {
      {2, 9, RecordingError::None},  {2, 10, RecordingError::Damaged},
      {3, 10, RecordingError::None}, {3, 11, RecordingError::Damaged},
      {4, 11, RecordingError::None}, {4, 12, RecordingError::Damaged},
      {5, 12, RecordingError::None}, {5, 13, RecordingError::Damaged},
      {6, 12, RecordingError::None}, {6, 13, RecordingError::Damaged},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(testing::Message()
                 << "version " << int{k.version} << ", kind " << int{k.kind});
    EXPECT_EQ(
        Parse(make({RecEntry::Events, 1, k.kind, RecEntry::End, 0}, k.version))
            .error,
        k.error);
  }
}

TEST(Recording, FilesThatAreNoneAreRefused) {
  const fs::path dir =
      fs::temp_directory_path() /
      ("wm2-rec-" +
       std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  const auto empty = (dir / "empty.rec").string();
  std::ofstream(empty).close();
  const auto good = (dir / "good.rec").string();
  ASSERT_TRUE(plat::SaveRecording(good, Sample().bytes));
  EXPECT_EQ(plat::LoadRecording(good).error, RecordingError::None);
  EXPECT_EQ(plat::LoadRecording(empty).error, RecordingError::Empty);
  EXPECT_EQ(plat::LoadRecording((dir / "none.rec").string()).error,
            RecordingError::Missing);
  EXPECT_EQ(plat::LoadRecording(dir.string()).error, RecordingError::Folder);
  // Saving where no file can be made fails and leaves nothing behind.
  EXPECT_FALSE(plat::SaveRecording(dir.string(), Sample().bytes));
  EXPECT_FALSE(plat::SaveRecording((dir / "no" / "x.rec").string(), {1}));
  EXPECT_FALSE(fs::exists(dir.string() + ".part"));
  fs::remove_all(dir);
}

}  // namespace

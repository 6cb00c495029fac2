// What happens when the machine says no: a sound that does not fit in the
// memory left, a worker thread that cannot start, and an error that nothing
// else caught.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "fake_platform.h"
#include "game/game.h"
#include "memory_limit.h"
#include "platform/sdl/audio.h"

namespace {

// The file is about 1.3 MB and its samples about 17 MB: with this limit it
// is read, and its decoding runs out of memory. The effects fit easily.
constexpr std::size_t DecodeLimit = 4u << 20;

class SoundMemory : public ::testing::Test {
 protected:
  const std::string music_path = assets::Path(assets::Snd::Music);
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The pictures and sounds lie in the build folder.
    ASSERT_EQ(chdir(ASSET_DIR), 0);
  }
};

TEST_F(SoundMemory, ASoundTooLargeForMemoryIsSilentLikeABrokenOne) {
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "decoded on a worker" : "decoded when loaded");
    plat::AudioOut out;
    plat::Sound music = -1, hit = 0;
    {
      const MemoryLimit limit(DecodeLimit);
      if (early) out.Preload(music_path);
      music = out.Load(music_path);
      hit = out.Load(assets::Path(assets::Snd::Swish));
    }
    EXPECT_EQ(music, 0);
    EXPECT_NE(hit, 0);
    // With memory back, the same sound loads.
    EXPECT_NE(out.Load(music_path), 0);
  }
}

TEST_F(SoundMemory, AWorkerThatCannotStartLeavesTheDecodingToLoad) {
  plat::AudioOut out;
  {
    // Not even the worker's bookkeeping can be had.
    const MemoryLimit limit(0);
    out.Preload(music_path);
  }
  const plat::Sound music = out.Load(music_path);
  EXPECT_NE(music, 0);
  EXPECT_NE(out.Play(music), 0u);
}

TEST(Uncaught, IsToldInABoxOrOnStderrAndEndsWithOne) {
  struct Case {
    const char* what;
    bool with_platform;
    std::exception_ptr error;
    std::string text;
  };
  const std::string head = "Ein unerwarteter Fehler beendet das Spiel:";
  const Case cases[] = {
      {"in a box", true,
       std::make_exception_ptr(std::runtime_error("Platte voll")),
       head + "\nPlatte voll"},
      {"no description", true, std::make_exception_ptr(42), head},
      {"no window", false,
       std::make_exception_ptr(std::runtime_error("Platte voll")),
       "wingmere2: " + head + "\nPlatte voll\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeScope scope;
    testing::internal::CaptureStderr();
    int rc = 0;
    try {
      std::rethrow_exception(c.error);
    } catch (...) {
      rc = ReportUncaught(c.with_platform ? &scope.fake : nullptr);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    if (c.with_platform) {
      ASSERT_EQ(scope.fake.notices.size(), 1u);
      EXPECT_EQ(scope.fake.notices[0], c.text);
      EXPECT_EQ(err, "");
    } else {
      EXPECT_TRUE(scope.fake.notices.empty());
      EXPECT_EQ(err, c.text);
    }
  }
}

}  // namespace

// The desktop's wish for reduced motion, read from a tool that runs beside
// the game: only a clean "false" asks for calm, only a clean "true" says no,
// and a tool that never answers is ended with the game.
#include "platform/sdl/desktop_calm.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace {

// Polls as the game does, at each take-in, until the tool has gone.
std::optional<bool> Answer(plat::DesktopCalm& calm) {
  std::optional<bool> a = calm.Poll();
  while (calm.Asking()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    a = calm.Poll();
  }
  return a;
}

TEST(DesktopCalm, OnlyAClearAnswerCounts) {
  struct Case {
    std::vector<std::string> command;
    std::optional<bool> calm;
  };
  const Case cases[] = {
      {{"printf", "false\n"}, true},
      {{"printf", "true\n"}, false},
      {{"printf", "false"}, true},
      {{"printf", "falsey\n"}, std::nullopt},
      {{"printf", ""}, std::nullopt},
      // No schema or no key: the tool complains and fails.
      {{"sh", "-c", "echo false; exit 1"}, std::nullopt},
      {{"no-such-tool-wingmere"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.back());
    plat::DesktopCalm calm(c.command);
    EXPECT_EQ(Answer(calm), c.calm);
    EXPECT_EQ(calm.Poll(), c.calm);  // and it stays
  }
}

TEST(DesktopCalm, AToolThatNeverAnswersIsEndedWithTheGame) {
  const std::string pid_file =
      testing::TempDir() + "wm2-calm-" + std::to_string(getpid());
  std::remove(pid_file.c_str());
  pid_t pid = 0;
  {
    plat::DesktopCalm calm({"sh", "-c",
                            "echo $$ > " + pid_file + ".part && mv " +
                                pid_file + ".part " + pid_file +
                                " && exec sleep 1000"});
    // Waits for the tool to be under way, not for any time.
    while (!(std::ifstream(pid_file) >> pid))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(calm.Poll(), std::nullopt);
    EXPECT_TRUE(calm.Asking());
  }
  std::remove(pid_file.c_str());
  // Ended and taken in: no such process any more, not even a zombie.
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace

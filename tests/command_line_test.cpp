// The command line: every option, the order of precedence between them, and
// the mistake named in the message.
#include "game/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct Case {
  std::vector<std::string_view> args;
  CmdAction action;
  bool fullscreen;
  std::string_view bad;
};

TEST(CommandLine, OptionsAndTheirPrecedence) {
  const Case cases[] = {
      {{}, CmdAction::Play, false, ""},
      {{"--fullscreen"}, CmdAction::Play, true, ""},
      {{"-f"}, CmdAction::Play, true, ""},
      {{"--help"}, CmdAction::Help, false, ""},
      {{"-h"}, CmdAction::Help, false, ""},
      {{"--version"}, CmdAction::Version, false, ""},
      {{"-V"}, CmdAction::Version, false, ""},
      // Help wins over a mistake and over the version, wherever it stands.
      {{"--bogus", "--help"}, CmdAction::Help, false, ""},
      {{"-f", "--help"}, CmdAction::Help, true, ""},
      {{"--version", "--help"}, CmdAction::Help, false, ""},
      // A mistake wins over the version; the first one is named.
      {{"--version", "--bogus"}, CmdAction::BadOption, false, "--bogus"},
      {{"-x", "--version", "-y"}, CmdAction::BadOption, false, "-x"},
      {{"--fullscreen", "game.sav"}, CmdAction::BadOption, true, "game.sav"},
      // Near misses are mistakes, not guesses.
      {{"--full"}, CmdAction::BadOption, false, "--full"},
      {{"--help=1"}, CmdAction::BadOption, false, "--help=1"},
      {{""}, CmdAction::BadOption, false, ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (auto a : c.args) line += "'" + std::string(a) + "' ";
    SCOPED_TRACE(line);
    const CmdLine cmd = ParseCommandLine(c.args);
    EXPECT_EQ(cmd.action, c.action);
    EXPECT_EQ(cmd.fullscreen, c.fullscreen);
    EXPECT_EQ(cmd.bad, c.bad);
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* opt : {"--fullscreen", "--help", "--version", "F11"})
    EXPECT_NE(usage.find(opt), std::string::npos) << opt;
}

}  // namespace

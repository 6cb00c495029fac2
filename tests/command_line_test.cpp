// The command line: every option, the order of precedence between them, and
// the mistake named in the message.
#include "game/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "game/language.h"

namespace {

// The arguments as a shell would show them, for the failure's trace.
std::string Quoted(const std::vector<std::string_view>& args) {
  std::string line;
  for (std::string_view a : args) line += "'" + std::string(a) + "' ";
  return line;
}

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
    SCOPED_TRACE(Quoted(c.args));
    const CmdLine cmd = ParseCommandLine(c.args);
    EXPECT_EQ(cmd.action, c.action);
    EXPECT_EQ(cmd.fullscreen, c.fullscreen);
    EXPECT_EQ(cmd.bad, c.bad);
  }
}

// What a terminal would be sent of a bad option: short, and never a control
// sequence or a broken character.
TEST(CommandLine, BadOptionIsShownShortAndSafe) {
  const std::string long_opt(100000, 'x');
  const struct {
    std::string option, shown;
  } cases[] = {
      {"--bogus", "--bogus"},
      {"--größe", "--größe"},
      {"--\x1b[31mred", "--\\x1B[31mred"},
      {"a\tb\x7f\\", "a\\x09b\\x7F\\x5C"},
      {"\xc2\x9b"
       "2J",
       "\\xC2\\x9B2J"},                                // a C1 control
      {"\xff\xc3(\xe2\x82", "\\xFF\\xC3(\\xE2\\x82"},  // no UTF-8
      {"\xc0\xaf\xed\xa0\x80",
       "\\xC0\\xAF\\xED\\xA0\\x80"},  // overlong, surrogate
      {long_opt, std::string(MaxShownBytes, 'x') + "..."},
      // A character that would straddle the cut is left out whole.
      {std::string(MaxShownBytes - 1, 'x') + "ä",
       std::string(MaxShownBytes - 1, 'x') + "..."},
      {std::string(MaxShownBytes - 2, 'x') + "ä",
       std::string(MaxShownBytes - 2, 'x') + "ä"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option.substr(0, 50));
    EXPECT_EQ(ShownOption(c.option), c.shown);
  }
  const std::string text = BadOptionText("de", long_opt);
  EXPECT_LT(text.size(), UsageText("de").size() + 120);
  EXPECT_NE(text.find(UsageText("de")), std::string::npos);
}

TEST(CommandLine, RecordAndReplayTakeAFile) {
  struct FileCase {
    std::vector<std::string_view> args;
    CmdAction action;
    std::string_view record, replay, bad;
  };
  const FileCase cases[] = {
      {{"--record", "a.rec"}, CmdAction::Play, "a.rec", "", ""},
      {{"--record=a.rec", "-f"}, CmdAction::Play, "a.rec", "", ""},
      {{"--replay", "b.rec"}, CmdAction::Play, "", "b.rec", ""},
      {{"--replay=b.rec"}, CmdAction::Play, "", "b.rec", ""},
      // The file may look like an option; it follows the option.
      {{"--replay", "-f"}, CmdAction::Play, "", "-f", ""},
      // No file, or an empty one.
      {{"--record"}, CmdAction::BadOption, "", "", "--record"},
      {{"--replay="}, CmdAction::BadOption, "", "", "--replay="},
      {{"--recording", "a"}, CmdAction::BadOption, "", "", "--recording"},
      // A game is played or played back, not both.
      {{"--record", "a", "--replay", "b"},
       CmdAction::BadOption,
       "a",
       "b",
       "--record"},
      {{"--replay", "b", "--help"}, CmdAction::Help, "", "", ""},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(Quoted(c.args));
    const CmdLine cmd = ParseCommandLine(c.args);
    EXPECT_EQ(cmd.action, c.action);
    EXPECT_EQ(cmd.record, c.record);
    EXPECT_EQ(cmd.replay, c.replay);
    EXPECT_EQ(cmd.bad, c.bad);
  }
}

// Calm and silence are switches of their own, taken beside any other.
TEST(CommandLine, ReducedMotionAndMute) {
  struct Switches {
    std::vector<std::string_view> args;
    CmdAction action;
    bool calm, mute;
  };
  const Switches cases[] = {
      {{}, CmdAction::Play, false, false},
      {{"--reduced-motion"}, CmdAction::Play, true, false},
      {{"--mute"}, CmdAction::Play, false, true},
      {{"--mute", "-f", "--reduced-motion"}, CmdAction::Play, true, true},
      {{"--mute=1"}, CmdAction::BadOption, false, false},
      {{"--reduced"}, CmdAction::BadOption, false, false},
  };
  for (const Switches& c : cases) {
    SCOPED_TRACE(Quoted(c.args));
    const CmdLine cmd = ParseCommandLine(c.args);
    EXPECT_EQ(cmd.action, c.action);
    EXPECT_EQ(cmd.reduced_motion, c.calm);
    EXPECT_EQ(cmd.mute, c.mute);
  }
}

// In every language: each option, and every language the game has.
TEST(CommandLine, UsageNamesEveryOptionAndLanguage) {
  for (const Catalogue& lang : Catalogues) {
    SCOPED_TRACE(lang.code);
    const std::string usage = UsageText(lang.code);
    for (const char* opt :
         {"--fullscreen", "--help", "--version", "F11", "--record", "--replay",
          "--reduced-motion", "--mute", "--lang", "{codes}"})
      EXPECT_EQ(usage.find(opt) != std::string::npos,
                std::string_view(opt) != "{codes}")
          << opt;
    // Each code whole, however the list is broken onto lines.
    for (const Catalogue& c : Catalogues)
      EXPECT_TRUE(
          usage.find(" " + std::string(c.code) + " ") != std::string::npos ||
          usage.find(" " + std::string(c.code) + "\n") != std::string::npos)
          << c.code;
  }
}

// Many languages' codes break onto lines a terminal shows whole, each going
// on as far in as its line starts, every code whole and in its order.
TEST(CommandLine, ManyCodesKeepWithinATerminalsLine) {
  const std::string codes =
      "de en fr it es pl nl cs pt pt_BR sv da nb fi et lv lt hu ro sk sl hr "
      "sr sr@latin bg uk ru el tr ga mt ca";
  const std::string text =
      "Aufruf:\n  --lang SPRACHE    die Texte zeigen (sonst wie\n"
      "                    das System es wünscht): {codes}\n"
      "  Ende: {codes}\n";
  const std::string wrapped = WithCodes(text, codes);
  std::size_t lines = 0;
  for (std::size_t from = 0, nl;
       (nl = wrapped.find('\n', from)) != std::string::npos;
       from = nl + 1, ++lines) {
    const std::string line = wrapped.substr(from, nl - from);
    // ü is one column of two bytes.
    EXPECT_LE(line.size() - (line.find("ü") != line.npos), TerminalColumns)
        << line;
    EXPECT_NE(line.back(), ' ') << line;
  }
  EXPECT_GE(lines, 6u);
  EXPECT_NE(wrapped.find("\n                    "), std::string::npos);
  // Joined again, the lines are the text with the list on one line.
  const auto joined = [](std::string s) {
    for (std::size_t at; (at = s.find("\n  ")) != std::string::npos;) {
      const std::size_t end = s.find_first_not_of(' ', at + 1);
      s.replace(at, end - at, " ");
    }
    return s;
  };
  std::string flat = text;
  for (std::size_t at; (at = flat.find("{codes}")) != std::string::npos;)
    flat.replace(at, 7, codes);
  EXPECT_EQ(joined(wrapped), joined(flat));
}

}  // namespace

// What the player asked for on the command line. Parsing is a pure function
// so that every option and every mistake can be checked without a window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class CmdAction { Play, Help, Version, BadOption, BadLanguage };

struct CmdLine {
  CmdAction action = CmdAction::Play;
  bool fullscreen = false;
  std::string bad;              // the first option not understood
  std::string record;           // --record FILE: where the game is written
  std::string replay;           // --replay FILE: the game to play back
  bool reduced_motion = false;  // --reduced-motion: the scene never shakes
  bool mute = false;            // --mute: no sound device is opened
  std::string lang;  // --lang CODE: the language of the texts, "" for none
};

// The arguments after the program's name.
CmdLine ParseCommandLine(const std::vector<std::string_view>& args);

// The text --help prints, and a bad option prints on stderr, in the
// language `lang`.
std::string UsageText(std::string_view lang);

// The columns of a terminal's line that the texts for it keep within.
inline constexpr std::size_t TerminalColumns = 79;

// `text` with each {codes} replaced by `codes` ("de en fr ..."), broken
// between two codes where its line would grow beyond TerminalColumns; the
// line goes on as far in as its start.
std::string WithCodes(std::string_view text, std::string_view codes);

// What stderr says of an option not understood: the option, cut short and
// made safe for a terminal, then the usage.
std::string BadOptionText(std::string_view lang, std::string_view bad);

// What stderr says of a --lang the game has no catalogue for: the code as
// given, made safe, and the codes it has.
std::string BadLanguageText(std::string_view lang, std::string_view bad);

// At most MaxShownBytes of an option as the terminal may show it: control
// characters, backslashes and bytes that are no UTF-8 appear as \xHH, and
// "..." marks a cut.
inline constexpr std::size_t MaxShownBytes = 40;
std::string ShownOption(std::string_view option);

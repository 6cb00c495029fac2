// What the player asked for on the command line. Parsing is a pure function
// so that every option and every mistake can be checked without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class CmdAction { Play, Help, Version, BadOption };

struct CmdLine {
  CmdAction action = CmdAction::Play;
  bool fullscreen = false;
  std::string bad;  // the first option not understood
};

// The arguments after the program's name.
CmdLine ParseCommandLine(const std::vector<std::string_view>& args);

// The text --help prints, and a bad option prints on stderr.
std::string UsageText();

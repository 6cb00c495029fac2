#include "game/command_line.h"

CmdLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CmdLine cmd;
  for (std::string_view a : args) {
    if (a == "--fullscreen" || a == "-f") {
      cmd.fullscreen = true;
    } else if (a == "--help" || a == "-h") {
      // Asking for help wins over anything else on the line, even a mistake.
      return {CmdAction::Help, cmd.fullscreen, ""};
    } else if (a == "--version" || a == "-V") {
      if (cmd.action == CmdAction::Play) cmd.action = CmdAction::Version;
    } else if (cmd.action != CmdAction::BadOption) {
      cmd.action = CmdAction::BadOption;
      cmd.bad = a;
    }
  }
  return cmd;
}

std::string UsageText() {
  return "Aufruf: wingmere2 [OPTION]\n"
         "Usage:  wingmere2 [OPTION]\n"
         "\n"
         "Fange mit dem Netz die gesuchten Schmetterlinge.\n"
         "Catch the wanted butterflies with the net.\n"
         "\n"
         "  -f, --fullscreen  im Vollbild starten (F11 schaltet um)\n"
         "                    start in full screen (F11 toggles it)\n"
         "  -h, --help        diese Hilfe zeigen / show this help\n"
         "  -V, --version     die Version zeigen / show the version\n";
}

// The desktop's own wish for reduced motion, read without holding up the
// start: GNOME (and desktops built on its settings) keep it as
// org.gnome.desktop.interface enable-animations. The `gsettings` tool is
// started beside the game and its answer read whenever input is taken in;
// no library is linked or loaded for it. Where the tool, the schema or the
// key is missing, there is simply no answer.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace plat {

class DesktopCalm {
 public:
  // Asks GNOME's setting.
  DesktopCalm();
  // Asks `command` (a program on the PATH and its arguments), which prints
  // "true" when animations are on and "false" when the player turned them
  // off.
  explicit DesktopCalm(const std::vector<std::string>& command);
  // A question still open is abandoned: the tool is ended.
  ~DesktopCalm();
  DesktopCalm(const DesktopCalm&) = delete;
  DesktopCalm& operator=(const DesktopCalm&) = delete;

  // Never blocks. Once the tool has answered: true when the desktop asks
  // for reduced motion, false when it does not; nullopt before that, and
  // for ever when it gave no answer.
  std::optional<bool> Poll();
  // The tool has not yet exited (or been taken in by Poll).
  bool Asking() const { return pid_ > 0; }

 private:
  // Takes the tool's end and its answer, once it has exited.
  void Reap();

  pid_t pid_ = -1;
  int out_ = -1;  // the tool's output, read without waiting
  std::string said_;
  std::optional<bool> answer_;
};

}  // namespace plat

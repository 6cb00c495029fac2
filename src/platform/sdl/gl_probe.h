// Which OpenGL renderer the display offers, asked in a short child process
// so that the game neither opens a window for the question nor keeps
// OpenGL's driver loaded when it then draws without it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace plat {

class GlProbe {
 public:
  // Forks the child at once. Call before SDL starts and before any thread:
  // the child is then a plain copy and may load whatever it likes.
  static GlProbe Start();

  GlProbe() = default;
  GlProbe(GlProbe&& other) noexcept;
  GlProbe& operator=(GlProbe&& other) noexcept;
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;
  ~GlProbe();

  // The GL renderer string (e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"), or
  // nothing when the child could not tell. Waits for the child once.
  std::optional<std::string> Answer();

 private:
  void Reap();

  pid_t child_ = -1;
  int fd_ = -1;  // the pipe's reading end
  std::optional<std::string> answer_;
};

}  // namespace plat

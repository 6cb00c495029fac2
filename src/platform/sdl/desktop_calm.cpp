#include "platform/sdl/desktop_calm.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace plat {

namespace {

// More than any answer of the tool; the rest is not read.
constexpr std::size_t MaxSaid = 64;

}  // namespace

DesktopCalm::DesktopCalm()
    : DesktopCalm({"gsettings", "get", "org.gnome.desktop.interface",
                   "enable-animations"}) {}

DesktopCalm::DesktopCalm(const std::vector<std::string>& command) {
  int fds[2];
  if (command.empty() || pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t acts;
  posix_spawn_file_actions_init(&acts);
  posix_spawn_file_actions_adddup2(&acts, fds[1], STDOUT_FILENO);
  // Its complaints (no such schema, no such key) are not the player's.
  posix_spawn_file_actions_addopen(&acts, STDERR_FILENO, "/dev/null", O_WRONLY,
                                   0);
  posix_spawn_file_actions_addopen(&acts, STDIN_FILENO, "/dev/null", O_RDONLY,
                                   0);
  std::vector<char*> argv;
  for (const std::string& a : command)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed =
      posix_spawnp(&pid, argv[0], &acts, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acts);
  close(fds[1]);
  if (failed != 0) {
    close(fds[0]);
    return;
  }
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  pid_ = pid;
  out_ = fds[0];
}

DesktopCalm::~DesktopCalm() {
  if (out_ >= 0) close(out_);
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void DesktopCalm::Reap() {
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == 0 || (done < 0 && errno == EINTR)) return;  // not yet
  pid_ = -1;
  if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return;
  // "false" and its line's end: the player turned animations off.
  const auto end = said_.find_last_not_of(" \n");
  const std::string word =
      said_.substr(0, end == std::string::npos ? 0 : end + 1);
  if (word == "false") answer_ = true;
  if (word == "true") answer_ = false;
}

std::optional<bool> DesktopCalm::Poll() {
  char buf[MaxSaid];
  while (out_ >= 0) {
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n > 0) {
      if (said_.size() < MaxSaid)
        said_.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
    // The end of its output (or an error): it is only left to exit.
    close(out_);
    out_ = -1;
  }
  if (out_ < 0 && pid_ > 0) Reap();
  return answer_;
}

}  // namespace plat

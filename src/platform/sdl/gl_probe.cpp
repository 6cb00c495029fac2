#include "platform/sdl/gl_probe.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace plat {

namespace {

// The child's answer is one short line; a driver that hangs is given up on.
constexpr std::size_t MaxAnswer = 256;
constexpr int WaitMs = 5000;

// The few EGL names the question needs, with the values EGL defines.
using EglDisplay = void*;
using EglConfig = void*;
using EglContext = void*;
constexpr unsigned EglPlatformX11 = 0x31D5;
constexpr unsigned EglOpenGlApi = 0x30A2;
constexpr int EglRenderableType = 0x3040;
constexpr int EglOpenGlBit = 0x0008;
constexpr int EglNone = 0x3038;
constexpr unsigned GlRenderer = 0x1F01;

template <class Fn>
Fn Sym(void* lib, const char* name) {
  return reinterpret_cast<Fn>(dlsym(lib, name));
}

// In the child: an OpenGL context on the X display with no window or
// surface at all, asked for its renderer. Empty when any step fails.
std::string AskGl() {
  void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!egl) return "";
  const auto get_display = Sym<EglDisplay (*)(unsigned, void*, const long*)>(
      egl, "eglGetPlatformDisplay");
  const auto init =
      Sym<unsigned (*)(EglDisplay, int*, int*)>(egl, "eglInitialize");
  const auto bind = Sym<unsigned (*)(unsigned)>(egl, "eglBindAPI");
  const auto choose =
      Sym<unsigned (*)(EglDisplay, const int*, EglConfig*, int, int*)>(
          egl, "eglChooseConfig");
  const auto create =
      Sym<EglContext (*)(EglDisplay, EglConfig, EglContext, const int*)>(
          egl, "eglCreateContext");
  const auto make_current =
      Sym<unsigned (*)(EglDisplay, void*, void*, EglContext)>(egl,
                                                              "eglMakeCurrent");
  const auto proc = Sym<void* (*)(const char*)>(egl, "eglGetProcAddress");
  if (!get_display || !init || !bind || !choose || !create || !make_current ||
      !proc)
    return "";
  // A null native display opens the one DISPLAY names, as SDL will.
  EglDisplay dpy = get_display(EglPlatformX11, nullptr, nullptr);
  int major = 0, minor = 0;
  if (!dpy || !init(dpy, &major, &minor) || !bind(EglOpenGlApi)) return "";
  const int want[] = {EglRenderableType, EglOpenGlBit, EglNone};
  EglConfig config = nullptr;
  int count = 0;
  if (!choose(dpy, want, &config, 1, &count) || count < 1) return "";
  EglContext ctx = create(dpy, config, nullptr, nullptr);
  if (!ctx || !make_current(dpy, nullptr, nullptr, ctx)) return "";
  const auto get_string =
      reinterpret_cast<const unsigned char* (*)(unsigned)>(proc("glGetString"));
  const unsigned char* name = get_string ? get_string(GlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

void WriteAll(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

GlProbe GlProbe::Start() {
  GlProbe probe;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return probe;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The child goes with the game, however the game ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);
    close(fds[0]);
    WriteAll(fds[1], AskGl().substr(0, MaxAnswer) + '\n');
    // The child's display connection stays open until the game, which has
    // connected by then, has read the answer and ends the child: an X
    // server whose last client left resets and would turn the game away.
    // Nothing of the game's (buffers, exit handlers) runs in the child.
    for (;;) pause();
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return probe;
  }
  probe.child_ = pid;
  probe.fd_ = fds[0];
  return probe;
}

GlProbe::GlProbe(GlProbe&& other) noexcept
    : child_(std::exchange(other.child_, -1)),
      fd_(std::exchange(other.fd_, -1)),
      answer_(std::move(other.answer_)) {}

GlProbe& GlProbe::operator=(GlProbe&& other) noexcept {
  if (this != &other) {
    Reap();
    child_ = std::exchange(other.child_, -1);
    fd_ = std::exchange(other.fd_, -1);
    answer_ = std::move(other.answer_);
  }
  return *this;
}

GlProbe::~GlProbe() {
  Reap();
}

std::optional<std::string> GlProbe::Answer() {
  if (fd_ < 0) return answer_;
  std::string got;
  char buf[MaxAnswer];
  pollfd pfd{fd_, POLLIN, 0};
  for (;;) {
    const int ready = poll(&pfd, 1, WaitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;  // a hung driver: no answer
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the child died without a whole answer
    got.append(buf, static_cast<std::size_t>(n));
    if (const auto end = got.find('\n'); end != std::string::npos) {
      got.resize(end);
      if (!got.empty()) answer_ = got;
      break;
    }
  }
  Reap();
  return answer_;
}

void GlProbe::Reap() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (child_ > 0) {
    // Done or hung, the child has nothing more to say.
    kill(child_, SIGKILL);
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  child_ = -1;
}

}  // namespace plat

// Runs one command and reports what the whole process cost: wall time, the
// processor time of all its threads and its peak resident size. The child
// finds our start moment in BENCH_T0 (monotonic nanoseconds) so it can tell
// how long its own start-up took, counting the exec.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {
long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}
double Seconds(const timeval& tv) {
  return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: bench_spawn PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  const long long t0 = NowNs();
  const std::string mark = "BENCH_T0=" + std::to_string(t0);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(const_cast<char*>(mark.c_str()));
  env.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, env.data()) != 0) {
    std::perror("bench_spawn");
    return 2;
  }
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid) {
    std::perror("bench_spawn: wait4");
    return 2;
  }
  const double wall = static_cast<double>(NowNs() - t0) / 1e9;
  std::printf("wall_s=%.4f cpu_s=%.4f maxrss_kb=%ld\n", wall,
              Seconds(ru.ru_utime) + Seconds(ru.ru_stime), ru.ru_maxrss);
  if (!WIFEXITED(status)) return 3;
  return WEXITSTATUS(status);
}

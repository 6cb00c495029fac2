// The real game on the real SDL platform, driven by a script: start-up with
// a key queued for the first help screen, then frames of play with a full
// swarm, nine collected pictures and the pointer moved by pushed motion
// events (a slow round, and now and then a jerk that startles the swarm).
//
//   bench_game startup        time from process start to the first frame of
//                             play on screen
//   bench_game frames N       N frames presented without pacing: time a frame
//   bench_game pacing N       N paced frames: rate and error against 60 Hz
//   bench_game play S         S seconds of paced play: processor time
//   bench_game record S       the same, recorded: processor time and the
//                             recording's size a minute
//   bench_game help S         S seconds on the first help screen
//
// Every run also prints the start-up time and the peak resident size.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "game/game.h"
#include "game/globals.h"
#include "interpose.h"
#include "platform/journal.h"
#include "platform/sdl/sdl_platform.h"
#include "stats.h"

namespace {

// A full swarm all the time: a new swarm of fewer than ten is topped up.
void KeepFullSwarm() {
  if (GoneCnt == 0 && BflyCnt < SlotCnt) {
    for (int i = BflyCnt; i < SlotCnt; ++i) Bflys[i] = TBfly::build();
    BflyCnt = SlotCnt;
  }
}

// Nine of the ten targets collected: the panel shows icons and pictures.
void CollectNine() {
  for (int i = 0; i < 9; ++i) Coll[i] = TarList[i];
  CollCnt = 9;
}

// The pointer's place at frame k: a slow ellipse (under 32 pixels a frame,
// so the swarm settles), and every three seconds one frame 80 pixels off.
void MovePointer(long long k) {
  const double a = 2 * M_PI * static_cast<double>(k % 240) / 240.0;
  int x = 380 + static_cast<int>(250 * std::cos(a));
  int y = 300 + static_cast<int>(180 * std::sin(a));
  if (k % 180 == 179) x += 80;
  SDL_Event ev{};
  ev.type = SDL_MOUSEMOTION;
  ev.motion.x = x;
  ev.motion.y = y;
  SDL_PushEvent(&ev);
}

int Usage() {
  std::fputs(
      "usage: bench_game startup | frames N | pacing N | play S | "
      "record S | help S\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  const double arg = argc > 2 ? std::atof(argv[2]) : 0;
  bench::Hooks& h = bench::H();

  // As main does: the music decodes while the pictures load.
  plat::Journal journal;
  const bool record = mode == "record";
  auto platform =
      plat::StartSdlPlatform({assets::Path(assets::Snd::Music)},
                             {.journal = record ? &journal : nullptr});
  if (!platform) return 1;
  plat::SetPlatform(platform.get());

  // The first present is the cleared window, the second the help screen.
  // Gaining the focus forgets what was typed, and the window may gain it
  // late, so a key is typed every 10 ms until the screen is left; the
  // extra keys are swallowed afterwards.
  std::atomic<bool> started{false};
  double help_cpu = -1;
  std::thread helper([&] {
    while (h.presents.load() < 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (mode == "help") {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const double c0 = bench::CpuSeconds();
      std::this_thread::sleep_for(std::chrono::duration<double>(arg));
      help_cpu = (bench::CpuSeconds() - c0) / arg;
    }
    while (!started.load()) {
      bench::PushKey('a');
      for (int i = 0; i < 10 && !started.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });

  const bool ok = StartUp();
  started = true;
  helper.join();
  if (!ok) return 1;
  while (plat::P().GetKey() != 0) {
  }
  CollectNine();
  long long k = 0;
  MovePointer(k++);
  KeepFullSwarm();
  bool running = Frame();
  KeepFullSwarm();
  std::printf("startup_ms=%.2f\n", bench::MsSinceProcessStart());
  // Which renderer the platform chose, by name (text, not a figure).
  for (Uint32 id = 1; id < 8; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    SDL_RendererInfo info{};
    if (w && SDL_GetRenderer(w) &&
        SDL_GetRendererInfo(SDL_GetRenderer(w), &info) == 0) {
      std::printf("renderer=%s\n", info.name);
      break;
    }
  }
  if (mode == "help") std::printf("help_cpu_frac=%.5f\n", help_cpu);

  if (mode == "frames") {
    const long long n = static_cast<long long>(arg);
    // A second of paced play first: the swarm flies in and spreads out.
    for (int i = 0; i < 60 && running; ++i) {
      MovePointer(k++);
      running = Frame();
      KeepFullSwarm();
    }
    h.no_sleep = true;
    const long long ex0 = h.copies_ex, rot0 = h.copies_ex_rotated,
                    cp0 = h.copies;
    const std::int64_t t0 = bench::NowNs();
    for (long long i = 0; i < n && running; ++i) {
      MovePointer(k++);
      running = Frame();
      KeepFullSwarm();
    }
    const double ms = static_cast<double>(bench::NowNs() - t0) / 1e6;
    h.no_sleep = false;
    const auto frames = static_cast<double>(n);
    std::printf("frame_ms=%.4f\n", ms / frames);
    std::printf(
        "draws_per_frame=%.2f rotated_per_frame=%.2f "
        "plain_copies_per_frame=%.2f\n",
        static_cast<double>(h.copies_ex - ex0 + h.copies - cp0) / frames,
        static_cast<double>(h.copies_ex_rotated - rot0) / frames,
        static_cast<double>(h.copies - cp0) / frames);
  } else if (mode == "pacing") {
    const long long n = static_cast<long long>(arg);
    for (int i = 0; i < 60 && running; ++i) {
      MovePointer(k++);
      running = Frame();
      KeepFullSwarm();
    }
    h.stamp = true;
    const double c0 = bench::CpuSeconds();
    for (long long i = 0; i < n && running; ++i) {
      MovePointer(k++);
      running = Frame();
      KeepFullSwarm();
    }
    const double cpu = bench::CpuSeconds() - c0;
    h.stamp = false;
    const bench::GridFit g = bench::FitGrid(h.stamps_ns, 1e9 / 60);
    const bench::Intervals iv = bench::FitIntervals(h.stamps_ns);
    std::printf(
        "fps=%.4f within_1ms=%.4f max_err_ms=%.3f p99_err_ms=%.3f "
        "cpu_per_frame_ms=%.3f intervals_16_17=%.4f late_frames=%d\n",
        g.fps, g.within_1ms, g.max_err_ms, g.p99_err_ms,
        1e3 * cpu / static_cast<double>(n), iv.within, iv.late);
  } else if (mode == "play" || record) {
    for (int i = 0; i < 60 && running; ++i) {
      MovePointer(k++);
      running = Frame();
      KeepFullSwarm();
    }
    const double c0 = bench::CpuSeconds();
    const std::int64_t t0 = bench::NowNs();
    while (running &&
           bench::NowNs() - t0 < static_cast<std::int64_t>(arg * 1e9)) {
      MovePointer(k++);
      running = Frame();
      KeepFullSwarm();
    }
    const double wall = static_cast<double>(bench::NowNs() - t0) / 1e9;
    std::printf("%s_cpu_frac=%.5f\n", mode.c_str(),
                (bench::CpuSeconds() - c0) / wall);
    if (record) {
      // The whole run, start-up included, as a minute's share.
      const double s = static_cast<double>(bench::MsSinceProcessStart()) / 1e3;
      std::printf(
          "record_kb_per_min=%.2f\n",
          static_cast<double>(journal.Finish(0).size()) / 1024 / s * 60);
    }
  } else if (mode != "startup" && mode != "help") {
    return Usage();
  }

  StopMusic();
  std::printf("peak_kb=%ld\n", bench::PeakKb());
  plat::SetPlatform(nullptr);
  return 0;
}

// The real SDL platform in a window of SDL's dummy video driver (drawn by
// the software renderer into memory), and what that window shows.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "box_pixels.h"
#include "game/game.h"
#include "platform/sdl/sdl_platform.h"

// The platform on SDL's dummy drivers, with the game's pictures and sounds
// at hand; no window yet.
struct PlatformScope {
  std::unique_ptr<plat::Platform> p;
  PlatformScope() {
    // Asked for by name, the dummy drivers are taken as the real thing.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    p = plat::StartSdlPlatform();
    if (p) plat::SetPlatform(p.get());
    // The pictures and sounds lie in the build folder.
    if (chdir(ASSET_DIR) != 0) p.reset();
  }
  ~PlatformScope() { plat::SetPlatform(nullptr); }
};

// The same with the game's window open.
struct WindowScope : PlatformScope {
  WindowScope() {
    if (!p) return;
    p->SetBoxLook(GameBoxLook(""));
    p->AppTitle("Wingmere-2");
    if (!p->Graphics()) p.reset();
  }
};

// The window fed with SDL's events as the system queues them: the platform
// reads them through its own translation when it next takes input in.
struct SdlInput : WindowScope {
  SdlInput() {
    if (p) p->WaitInput(0);  // what opening the window queued
  }
  // Queues `events` and lets the platform take them in.
  void Send(std::initializer_list<SDL_Event> events) {
    Queue(events);
    p->WaitInput(0);
  }
  static void Queue(std::initializer_list<SDL_Event> events) {
    for (SDL_Event e : events)
      if (SDL_PushEvent(&e) != 1)
        ADD_FAILURE() << "SDL did not queue event " << e.type;
  }
  // Every character typed, oldest first.
  std::vector<int> Typed() {
    std::vector<int> out;
    while (const int ch = p->GetKey()) out.push_back(ch);
    return out;
  }
};

// The game's window, or null.
inline SDL_Window* GameWindow() {
  SDL_Window* w = nullptr;
  for (Uint32 id = 1; id < 64 && !w; ++id) w = SDL_GetWindowFromID(id);
  return w;
}

// What the window shows, as RGB.
inline RgbImage WindowPixels() {
  SDL_Window* w = GameWindow();
  if (!w) return {};
  SDL_Surface* s = SDL_GetWindowSurface(w);
  if (!s) return {};
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) return {};
  RgbImage img{rgb->w, rgb->h, {}};
  img.rgb.resize(std::size_t(img.w) * img.h * 3);
  for (int y = 0; y < img.h; ++y)
    std::memcpy(img.At(0, y), static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch,
                std::size_t(img.w) * 3);
  SDL_FreeSurface(rgb);
  return img;
}

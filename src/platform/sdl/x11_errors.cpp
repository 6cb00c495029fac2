#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace plat {

namespace {

// SDL wakes a waiting event loop by sending an X event to the game's window
// over a second connection. One sent as the window goes away is answered
// with BadWindow, which that connection reads only when SDL closes it at
// the end, after SDL has put back the handler it found at start: with
// Xlib's default there, a game that ended well exited with code 1. That
// error is harmless, so it alone is ignored.
using XErrorFn = int (*)(Display*, XErrorEvent*);
XErrorFn PreviousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent)
    return 0;
  return PreviousHandler ? PreviousHandler(display, error) : 0;
}

}  // namespace

void TolerateLateWakeups() {
  // Xlib stays loaded for the life of the process: SDL loads it for itself
  // too, and the handler must outlive SDL's own shutdown.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY);
  if (!xlib) return;
  using SetFn = XErrorFn (*)(XErrorFn);
  if (auto set = reinterpret_cast<SetFn>(dlsym(xlib, "XSetErrorHandler")))
    PreviousHandler = set(OnXError);
}

}  // namespace plat

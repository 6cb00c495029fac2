#include "platform/sdl_x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace plat {

namespace {

// SDL wakes a waiting event loop by sending an X event to the game's window
// over a second connection; one sent as the window goes away is answered
// with BadWindow, and Xlib's default handler would then end the game with
// exit code 1. That error is harmless, so it alone is ignored.
using XErrorFn = int (*)(Display*, XErrorEvent*);
XErrorFn PreviousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent)
    return 0;
  return PreviousHandler ? PreviousHandler(display, error) : 0;
}

}  // namespace

void TolerateLateWakeups() {
  // Only where SDL runs on X11 and so has loaded Xlib itself.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  using SetFn = XErrorFn (*)(XErrorFn);
  if (auto set = reinterpret_cast<SetFn>(dlsym(xlib, "XSetErrorHandler")))
    PreviousHandler = set(OnXError);
  dlclose(xlib);
}

}  // namespace plat

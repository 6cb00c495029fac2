// SIGTERM and SIGINT ask the game to end through its normal end, whatever it
// shows: a logout or a service manager sends one and expects the program to
// go. SDL would turn them into a close request, which the help screen takes
// as "close help".
#pragma once

namespace plat {

// Installs the handlers, in place of SDL's own. Call before SDL starts.
void CatchEndSignals();

// Whether an end was asked for; it stays asked.
bool EndSignalled();

// Marks the time the desktop's own message box is up: an end signal then
// closes it (SDL_ShowMessageBox returns an error).
struct SystemBoxScope {
  SystemBoxScope();
  ~SystemBoxScope();
  SystemBoxScope(const SystemBoxScope&) = delete;
  SystemBoxScope& operator=(const SystemBoxScope&) = delete;
};

}  // namespace plat

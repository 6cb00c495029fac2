// Linked only into the test programs and the sanitizer build of the game, so
// that running one of them by hand, without tests/lsan.supp, reports our own
// leaks alone: the system's D-Bus library, which SDL loads for itself, keeps
// a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

// Preloaded into the game by the end-to-end tests: appends the title and the
// text of every message box to the file named by WINGMERE_MSGBOX_LOG, each
// followed by a NUL byte, then shows the box as usual.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static void Log(const char* title, const char* message) {
  const char* path = getenv("WINGMERE_MSGBOX_LOG");
  if (!path) return;
  FILE* f = fopen(path, "ab");
  if (!f) return;
  fputs(title ? title : "", f);
  fputc('\0', f);
  fputs(message ? message : "", f);
  fputc('\0', f);
  fclose(f);
}

int SDL_ShowMessageBox(const SDL_MessageBoxData* data, int* buttonid) {
  typedef int (*Real)(const SDL_MessageBoxData*, int*);
  Real real = (Real)dlsym(RTLD_NEXT, "SDL_ShowMessageBox");
  Log(data->title, data->message);
  return real ? real(data, buttonid) : -1;
}

// Preloaded into the game by the end-to-end tests: appends the title and the
// text of every message box to the file named by WINGMERE_MSGBOX_LOG, each
// followed by a NUL byte, then shows the box as usual. With
// WINGMERE_MSGBOX_ANSWER=ok (or cancel) it shows nothing and answers at once
// with the Return (or Escape) default button.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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

static int Answer(const SDL_MessageBoxData* data, const char* answer,
                  int* buttonid) {
  const Uint32 flag = strcmp(answer, "cancel") == 0
                          ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT
                          : SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  *buttonid = data->numbuttons > 0 ? data->buttons[0].buttonid : -1;
  for (int i = 0; i < data->numbuttons; ++i)
    if (data->buttons[i].flags & flag) *buttonid = data->buttons[i].buttonid;
  return 0;
}

int SDL_ShowMessageBox(const SDL_MessageBoxData* data, int* buttonid) {
  typedef int (*Real)(const SDL_MessageBoxData*, int*);
  Real real = (Real)dlsym(RTLD_NEXT, "SDL_ShowMessageBox");
  Log(data->title, data->message);
  const char* answer = getenv("WINGMERE_MSGBOX_ANSWER");
  if (answer && *answer) return Answer(data, answer, buttonid);
  return real ? real(data, buttonid) : -1;
}

// Writes the scripted game's recording and what the fake platform drew of
// it, for the desktop and the page to play back and compare; played in
// the language LANG when one is given.
//   record_sample GAME.rec FAKE_DRAWS [FRAMES [LANG]]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input_event.h"
#include "scripted_game.h"

namespace {

bool Write(const char* path, const void* data, std::size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: record_sample GAME.rec FAKE_DRAWS [FRAMES [LANG]]\n",
               stderr);
    return 2;
  }
  const int frames = argc > 3 ? std::atoi(argv[3]) : 1800;
  std::vector<plat::InputEvent> wishes;
  if (argc > 4)
    wishes.push_back(plat::ev::Language(plat::LanguageCode(argv[4])));
  const PlayedGame g = RecordScriptedGame(
      frames, plat::ev::KeyDown(plat::KeyEscape, plat::KeyEscape), wishes);
  if (g.rc != 0 || !Write(argv[1], g.file.data(), g.file.size()) ||
      !Write(argv[2], g.draws.data(), g.draws.size())) {
    std::fputs("record_sample: the game or a file failed\n", stderr);
    return 1;
  }
  std::printf("%zu bytes for %d frames\n", g.file.size(), frames);
  return 0;
}

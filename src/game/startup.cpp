// Start-up: the window, every picture and sound, the first values of the
// shared state, the first help screen and the music. Also the end handler.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/globals.h"
#include "game/language.h"

using plat::P;

plat::Image NetImg = 0, BckgImg = 0, PanelImg = 0;
plat::Sound SndHit = 0, SndWHit = 0, SndCatched = 0, SndDouble = 0;
std::array<int, 2> Shake{0, 0};
std::array<int, layout::TargetCnt> TarList{};
std::array<int, CollSize> Coll{};
int CollCnt = 0;

namespace {

// Names every picture that did not load. The game cannot be played without
// them, so it says which ones and stops rather than showing holes. For the
// help screen only what it draws must be there (each species' first cell
// and badge); the rest may still be on its way and is waited for after.
std::vector<std::string> MissingPictures(bool for_help) {
  std::vector<std::string> missing;
  auto check = [&](plat::Image img, const std::string& path, int frames) {
    if (img == 0 || (frames != 0 && !P().Arrived(img, frames)))
      missing.push_back(path);
  };
  const int scene = for_help ? 0 : plat::Platform::AllFrames;
  check(NetImg, "img/Net.png", scene);
  check(BckgImg, "img/Bckg.png", scene);
  check(PanelImg, "img/Col_Ugrd.png", scene);
  for (int n = 0; n < SpeciesCnt; ++n) {
    check(BflyImg[n], "img/" + std::to_string(n) + ".png",
          for_help ? 1 : plat::Platform::AllFrames);
    check(BflyIcon[n], "img/t" + std::to_string(n) + ".png",
          plat::Platform::AllFrames);
  }
  return missing;
}

// Tells the player which pictures are missing; false when any is.
bool AllPictures(bool for_help) {
  const auto missing = MissingPictures(for_help);
  if (missing.empty()) return true;
  std::string text = Tr(MissingPicturesText);
  for (const auto& path : missing) text += "\n" + path;
  text += "\n\n";
  text += Tr(P().InPage() ? ReloadText : ReinstallText);
  Tell(text);
  return false;
}

}  // namespace

bool StartUp() {
  BflyImg.fill(0);
  BflyIcon.fill(0);
  P().SetBoxLook(GameBoxLook(P().Language()));
  P().AppTitle(TitleText);
  P().SeedRnd(P().Millisecs());
  if (!P().Graphics()) return false;
  P().ClsColor(200, 180, 150);
  P().Cls();
  P().Flip();
  P().SetAlphaBlend();

  TBfly::cfg(layout::CellW, layout::CellH);
  NetImg = P().LoadImage("img/Net.png");
  Shake = {0, 0};
  BckgImg = P().LoadImage("img/Bckg.png");
  if (NetImg) P().MidHandle(NetImg);
  BflyCnt = NewSwarmSize();
  for (auto& slot : Bflys) slot.reset();
  BflyIdx = 0;
  Scared = 0;
  CollDone = 0;
  CollCnt = 0;
  TarList = PickTargets();
  Coll.fill(-1);
  PanelImg = P().LoadImage("img/Col_Ugrd.png");

  if (!AllPictures(true)) return false;

  GoneCnt = BflyCnt;
  OldMouse = FieldCentre;
  Music = P().LoadSound("snd/Music.ogg");
  MusicChn = 0;
  ShowHelp();
  // No frame of play is drawn without its pictures.
  if (!AllPictures(false)) return false;
  if (Music) MusicChn = P().PlaySound(Music);
  SndHit = P().LoadSound("snd/Hit.ogg");
  SndWHit = P().LoadSound("snd/W_Hit.ogg");
  SndCatched = P().LoadSound("snd/Catched.ogg");
  SndDouble = P().LoadSound("snd/Double.ogg");
  return true;
}

int StopMusic() {
  if (MusicChn != 0 && P().ChannelPlaying(MusicChn)) P().StopChannel(MusicChn);
  return 0;
}

int ReportUncaught(plat::Platform* p) {
  try {
    const std::string lang = p ? p->Language() : "";
    std::string text = TrIn(lang, FailText);
    try {
      throw;
    } catch (const std::exception& e) {
      text += std::string("\n") + e.what();
    } catch (...) {
    }
    if (p) {
      p->SetBoxLook(GameBoxLook(lang));
      p->Notify(text);
      return 1;
    }
    std::fprintf(stderr, "wingmere2: %s\n", text.c_str());
  } catch (...) {
    // Out of memory even for the message, or the box failed: a short word.
    std::fprintf(stderr, "wingmere2: %s\n", FailText);
  }
  return 1;
}

int GameMain() {
  if (!StartUp()) return 1;
  while (Frame()) {
  }
  // The end handler: the music stops before the window closes.
  StopMusic();
  return 0;
}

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

// The handle a picture was loaded into.
plat::Image HandleOf(const assets::Picture& pic) {
  switch (pic.role) {
    case assets::Pic::Background:
      return BckgImg;
    case assets::Pic::Net:
      return NetImg;
    case assets::Pic::Panel:
      return PanelImg;
    case assets::Pic::Strip:
      return BflyImg[pic.species];
    case assets::Pic::Icon:
      return BflyIcon[pic.species];
  }
  return 0;
}

// The cells of a picture that must have arrived; 0 asks only that it loads.
int CellsNeeded(assets::Pic role, bool for_help) {
  if (!for_help) return plat::Platform::AllFrames;
  switch (assets::ForHelp(role)) {
    case assets::HelpNeeds::Nothing:
      return 0;
    case assets::HelpNeeds::FirstCell:
      return 1;
    case assets::HelpNeeds::Whole:
      return plat::Platform::AllFrames;
  }
  return plat::Platform::AllFrames;
}

// Names every picture that did not load. The game cannot be played without
// them, so it says which ones and stops rather than showing holes. For the
// help screen only what it draws must be there; the rest may still be on
// its way and is waited for after.
std::vector<std::string> MissingPictures(bool for_help) {
  std::vector<std::string> missing;
  for (const assets::Picture& pic : assets::Pictures()) {
    const plat::Image img = HandleOf(pic);
    const int cells = CellsNeeded(pic.role, for_help);
    if (img == 0 || (cells != 0 && !P().Arrived(img, cells)))
      missing.push_back(assets::Path(pic));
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
  NetImg = P().LoadImage(assets::Path(assets::Pic::Net));
  Shake = {0, 0};
  BckgImg = P().LoadImage(assets::Path(assets::Pic::Background));
  if (NetImg) P().MidHandle(NetImg);
  BflyCnt = NewSwarmSize();
  for (auto& slot : Bflys) slot.reset();
  BflyIdx = 0;
  Scared = 0;
  CollDone = 0;
  CollCnt = 0;
  TarList = PickTargets();
  Coll.fill(-1);
  PanelImg = P().LoadImage(assets::Path(assets::Pic::Panel));

  if (!AllPictures(true)) return false;

  GoneCnt = BflyCnt;
  OldMouse = FieldCentre;
  Music = P().LoadSound(assets::Path(assets::Snd::Music));
  MusicChn = 0;
  ShowHelp();
  // No frame of play is drawn without its pictures.
  if (!AllPictures(false)) return false;
  if (Music) MusicChn = P().PlaySound(Music);
  SndHit = P().LoadSound(assets::Path(assets::Snd::Swish));
  SndWHit = P().LoadSound(assets::Path(assets::Snd::Knock));
  SndCatched = P().LoadSound(assets::Path(assets::Snd::Chime));
  SndDouble = P().LoadSound(assets::Path(assets::Snd::Buzz));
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

// Every picture and sound of the game by its role, where the help screen
// needs which, and the facts of the sound: the game loads its files by
// these names, the generator writes them under them and tells the web page
// in its JSON, so renaming a file is one edit here. Only the standard
// library and the layout: the generator builds without the game.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "layout.h"

namespace assets {

// The folders beside the program that hold the pictures and the sounds.
inline constexpr std::string_view PictureDir = "img";
inline constexpr std::string_view SoundDir = "snd";

// The pictures: the scene's, and a strip and a badge for each species.
enum class Pic { Background, Net, Panel, Strip, Icon };

struct Picture {
  Pic role;
  int species = 0;  // of a strip or a badge
};

inline std::string Path(Pic role, int species = 0) {
  const std::string n = std::to_string(species);
  switch (role) {
    case Pic::Background:
      return "img/Bckg.png";
    case Pic::Net:
      return "img/Net.png";
    case Pic::Panel:
      return "img/Col_Ugrd.png";
    case Pic::Strip:
      return "img/" + n + ".png";
    case Pic::Icon:
      return "img/t" + n + ".png";
  }
  return {};
}
inline std::string Path(Picture pic) {
  return Path(pic.role, pic.species);
}

// Every picture the game draws.
inline std::vector<Picture> Pictures() {
  std::vector<Picture> all = {{Pic::Background}, {Pic::Net}, {Pic::Panel}};
  for (int n = 0; n < layout::SpeciesCnt; ++n) {
    all.push_back({Pic::Strip, n});
    all.push_back({Pic::Icon, n});
  }
  return all;
}

// The window's icon for the desktop; the game never draws it.
inline constexpr const char* WindowIcon = "img/Icon.png";

// What the help screen draws of a picture: each species' first cell and its
// badge, nothing of the scene. Everything else may still be on its way
// while the player reads.
enum class HelpNeeds { Nothing, FirstCell, Whole };

constexpr HelpNeeds ForHelp(Pic role) {
  switch (role) {
    case Pic::Strip:
      return HelpNeeds::FirstCell;
    case Pic::Icon:
      return HelpNeeds::Whole;
    default:
      return HelpNeeds::Nothing;
  }
}

// The sounds: the music and the four effects.
enum class Snd { Music, Swish, Knock, Chime, Buzz };

struct SoundFile {
  Snd role;
  const char* path;
};

inline constexpr std::array<SoundFile, 5> Sounds = {{
    {Snd::Music, "snd/Music.ogg"},
    {Snd::Swish, "snd/Hit.ogg"},      // the net's stroke
    {Snd::Knock, "snd/W_Hit.ogg"},    // the net on the glass
    {Snd::Chime, "snd/Catched.ogg"},  // a catch
    {Snd::Buzz, "snd/Double.ogg"},    // a wrong one
}};

constexpr const char* Path(Snd role) {
  for (const SoundFile& s : Sounds)
    if (s.role == role) return s.path;
  return "";
}

// Every sound is made at this rate, and the desktop asks its device for
// it, so nothing is resampled where the device allows.
inline constexpr int SampleRate = 44100;
// Sounds heard at once; a further one takes the place of the one nearest
// its end.
inline constexpr int VoiceCnt = 32;

}  // namespace assets

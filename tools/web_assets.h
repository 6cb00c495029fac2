// What only the web page takes: the game's pictures in two atlases (the
// help screen's and the rest), masked already as the game masks them, the music
// at a bitrate for a phone's network, and the page's icons.
#pragma once

#include <filesystem>

#include "sound.h"

namespace gen {

// Vorbis quality of the page's music: about 45 kbit/s, under half the
// desktop's bytes (figures in docs/performance-web.md).
constexpr float kWebMusicQuality = -0.1f;

// Reads the game's pictures under `out_dir`, and writes into `web_dir`:
// pictures-help.pam and pictures-play.pam (the atlases, RGBA),
// pictures.json (each picture's size and its pieces in them), the music,
// sounds.json (the sounds, their rate and how many sound at once) and the
// icons. The two JSON files are described in docs/DEVELOPING.md. Prints
// the music's size and its difference from `music`.
void WriteWebAssets(const std::filesystem::path& out_dir,
                    const std::filesystem::path& web_dir, const Stereo& music);

}  // namespace gen

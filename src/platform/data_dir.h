// Where the game's pictures and sounds are: beside the program (a build
// folder, or an unpacked archive), then in the share folder of the prefix
// the program was installed to, then in the XDG data folders. A pure search
// over given paths, so every layout can be checked without installing.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The folder's name under a share folder.
inline constexpr const char* DataDirName = "wingmere2";

struct DataSearch {
  std::filesystem::path exe_dir;  // the program's own folder
  std::string home;               // $HOME
  std::string xdg_data_home;      // $XDG_DATA_HOME, empty when unset
  std::string xdg_data_dirs;      // $XDG_DATA_DIRS, empty when unset
};

// Every folder to try, first choice first.
std::vector<std::filesystem::path> DataDirCandidates(const DataSearch& s);

// The first candidate that holds the data, if any.
std::optional<std::filesystem::path> FindDataDir(
    const DataSearch& s,
    const std::function<bool(const std::filesystem::path&)>& holds_data);

// True when `dir` has the img/ and snd/ folders.
bool HoldsGameData(const std::filesystem::path& dir);

}  // namespace plat

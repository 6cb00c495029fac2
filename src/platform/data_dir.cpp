/*
 * Builds an ordered list of folders from the program's own folder, the home folder and the XDG
 * variables, then returns the first one the caller's test accepts. Building the list is pure path
 * arithmetic; only HoldsGameData looks at the disk.
 */
#include "platform/data_dir.h"

#include <string_view>
#include <system_error>

#include "assets.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// The XDG Base Directory rules count a relative path in these variables as
// invalid: it would depend on where the game was started from.
void AddShareDir(std::vector<fs::path>& out, std::string_view share) {
  const fs::path p(share);
  if (p.empty() || !p.is_absolute()) return;
  out.push_back((p / DataDirName).lexically_normal());
}

}  // namespace

std::vector<fs::path> DataDirCandidates(const DataSearch& s) {
  std::vector<fs::path> out;
  if (!s.exe_dir.empty()) {
    out.push_back(s.exe_dir.lexically_normal());
    // The ".." is folded as text, without following links: /opt/bin gives /opt/share/wingmere2.
    out.push_back(
        (s.exe_dir / ".." / "share" / DataDirName).lexically_normal());
  }
  if (!s.xdg_data_home.empty())
    AddShareDir(out, s.xdg_data_home);
  else if (!s.home.empty())
    AddShareDir(out, s.home + "/.local/share");

  const std::string_view dirs =
      s.xdg_data_dirs.empty() ? std::string_view("/usr/local/share:/usr/share")
                              : std::string_view(s.xdg_data_dirs);
  std::size_t start = 0;
  // The last piece ends at size(), so start becomes size() + 1 and the loop stops. Empty pieces,
  // as in "/a::/b", are dropped by AddShareDir.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    AddShareDir(out, dirs.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::optional<fs::path> FindDataDir(
    const DataSearch& s,
    const std::function<bool(const fs::path&)>& holds_data) {
  for (const fs::path& dir : DataDirCandidates(s))
    if (holds_data(dir)) return dir;
  return std::nullopt;
}

bool HoldsGameData(const fs::path& dir) {
  // With an error code, a missing or unreadable folder counts as false instead of throwing.
  std::error_code ec;
  return fs::is_directory(dir / assets::PictureDir, ec) &&
         fs::is_directory(dir / assets::SoundDir, ec);
}

}  // namespace plat

// Whole files into memory, for the decoders and the checks on the game's
// own files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// Reads a whole regular file; nullopt when it is missing, not a regular file
// or unreadable.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);

}  // namespace plat

// Whole files into memory, for the decoders and the checks on the game's
// own files, and a picture file read and decoded in one step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/decode.h"

namespace plat {

// Reads a whole regular file; nullopt when it is missing, not a regular file
// or unreadable.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);

// A whole PNG file decoded (and masked) as DecodePng does; nullopt when it
// cannot be read or decoded.
std::optional<Pixels> LoadPng(const std::string& path);

}  // namespace plat

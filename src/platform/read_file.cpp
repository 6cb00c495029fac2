#include "platform/read_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace plat {

namespace {
// The game's largest file is the music, about a megabyte; anything far
// beyond that is not one of ours.
constexpr std::uintmax_t MaxFileSize = 64u << 20;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > MaxFileSize) return std::nullopt;
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  if (!data.empty() &&
      std::fread(data.data(), 1, data.size(), f.get()) != data.size()) {
    return std::nullopt;
  }
  return data;
}

std::optional<Pixels> LoadPng(const std::string& path) {
  const auto file = ReadFile(path);
  if (!file) return std::nullopt;
  return DecodePng(file->data(), file->size());
}

}  // namespace plat

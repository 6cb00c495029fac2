// Every input that once made a fuzzer find a fault goes through its loader
// again here, so the sanitizer build of the unit tests (leak checks
// included) sees a fault that comes back, even without clang.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/decode.h"
#include "platform/read_file.h"
#include "platform/sdl/mixer.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Inputs(const char* target) {
  std::vector<fs::path> files;
  const fs::path dir =
      fs::path(FIXTURE_DIR) / ".." / "fuzz" / "regressions" / target;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() != ".md")
      files.push_back(e.path());
  return files;
}

}  // namespace

TEST(FuzzRegressions, PicturesDecodeOrFailCleanly) {
  const auto files = Inputs("fuzz_png");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    const auto data = plat::ReadFile(path.string());
    ASSERT_TRUE(data);
    if (const auto px = plat::DecodePng(data->data(), data->size()))
      plat::CutCells(*px, 60, 70, 0, 12);
  }
}

TEST(FuzzRegressions, SoundsDecodeOrFailCleanly) {
  const auto files = Inputs("fuzz_ogg");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    const auto data = plat::ReadFile(path.string());
    ASSERT_TRUE(data);
    if (const auto pcm = plat::DecodeOgg(data->data(), data->size()))
      plat::ConvertForMixer(*pcm, 48000);
  }
}

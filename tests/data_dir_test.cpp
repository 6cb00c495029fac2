// Finding the pictures and sounds: the order of the places tried under each
// kind of environment, and the first folder that really holds them wins.
#include "platform/data_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::DataSearch;

struct Case {
  const char* what;
  DataSearch env;
  std::vector<fs::path> want;
};

TEST(DataDir, PlacesTriedInOrder) {
  const Case cases[] = {
      {"defaults",
       {"/opt/w/bin", "/home/p", "", ""},
       {"/opt/w/bin", "/opt/w/share/wingmere2",
        "/home/p/.local/share/wingmere2", "/usr/local/share/wingmere2",
        "/usr/share/wingmere2"}},
      {"XDG variables set; empty and relative entries ignored",
       {"/usr/bin/", "/home/p", "/d/home", "/a::rel/x:/b/"},
       {"/usr/bin/", "/usr/share/wingmere2", "/d/home/wingmere2",
        "/a/wingmere2", "/b/wingmere2"}},
      {"relative XDG_DATA_HOME is ignored, not replaced by HOME",
       {"/g", "/home/p", "rel", "/s"},
       {"/g", "/share/wingmere2", "/s/wingmere2"}},
      {"no program folder, no home", {"", "", "", "/s"}, {"/s/wingmere2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(plat::DataDirCandidates(c.env), c.want);
  }
}

// A scratch tree with a prefix install and a user's own copy.
class DataDirTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "wm2-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    fs::create_directories(root_ / "prefix/bin");
    MakeData(root_ / "prefix/share/wingmere2");
    MakeData(root_ / "home/.local/share/wingmere2");
    // Only one of the two folders: not the game's data.
    fs::create_directories(root_ / "prefix/bin/img");
  }
  void TearDown() override { fs::remove_all(root_); }
  static void MakeData(const fs::path& dir) {
    fs::create_directories(dir / "img");
    fs::create_directories(dir / "snd");
  }
  fs::path root_;
};

TEST_F(DataDirTree, TheFirstFolderWithPicturesAndSoundsWins) {
  DataSearch env{root_ / "prefix/bin", (root_ / "home").string(), "",
                 "/nowhere"};
  EXPECT_EQ(plat::FindDataDir(env, plat::HoldsGameData),
            root_ / "prefix/share/wingmere2");

  // A copy beside the program is taken first, as in the build folder.
  MakeData(root_ / "prefix/bin");
  EXPECT_EQ(plat::FindDataDir(env, plat::HoldsGameData), root_ / "prefix/bin");

  // A program elsewhere falls back on the user's data folder.
  env.exe_dir = root_ / "elsewhere";
  EXPECT_EQ(plat::FindDataDir(env, plat::HoldsGameData),
            root_ / "home/.local/share/wingmere2");

  env.home = "/nowhere";
  EXPECT_EQ(plat::FindDataDir(env, plat::HoldsGameData), std::nullopt);
}

}  // namespace

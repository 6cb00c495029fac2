// The game flow on the fake platform: start-up, the frame loop, clicks,
// targets and panel, the help screen, and whole games.
#include "game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "fake_platform.h"
#include "game/globals.h"
#include "platform/font8x16.h"
#include "test_helpers.h"

namespace {

using assets::Pic;
using assets::Snd;

class GameTest : public ::testing::Test {
 protected:
  FakeScope scope;
  FakePlatform& f = scope.fake;

  // Start-up with a key ready to leave the first help screen.
  void Start() {
    f.Type('x');
    ASSERT_TRUE(StartUp());
    f.log.clear();
  }

  // The sounds played, in order.
  std::vector<Snd> Sounds() const {
    std::vector<Snd> out;
    for (const auto& e : f.log)
      for (const assets::SoundFile& s : assets::Sounds)
        if (e == "play " + th::FileName(s.role)) out.push_back(s.role);
    return out;
  }

  // Frame with the mouse at (x, y).
  bool FrameAt(int x, int y, int hits = 0) {
    f.mx = x;
    f.my = y;
    f.hits = hits;
    return Frame();
  }
};

TEST_F(GameTest, StartUpRunsInOrder) {
  f.Type('x');
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(f.title, "Wingmere-2");
  EXPECT_EQ(f.clsr, 200);
  EXPECT_EQ(f.clsg, 180);
  EXPECT_EQ(f.clsb, 150);

  auto at = [&](const std::string& e) {
    return std::find(f.log.begin(), f.log.end(), e) - f.log.begin();
  };
  // Seeded before the window; a plain screen before the loading; the help
  // screen is silent and the music starts when it is left.
  EXPECT_LT(at("seed"), at("graphics"));
  EXPECT_EQ(f.log[at("graphics") + 1], "cls");
  EXPECT_EQ(f.log[at("graphics") + 2], "flip");
  EXPECT_LT(at("showptr"), at("hideptr"));
  const std::string music = "play " + th::FileName(Snd::Music);
  EXPECT_LT(at("hideptr"), at(music));
  EXPECT_EQ(f.log.back(), music);
  // The effect sounds are loaded after the music started.
  EXPECT_GT(f.SoundOf(assets::Path(Snd::Swish)),
            f.SoundOf(assets::Path(Snd::Music)));
  EXPECT_NE(f.SoundOf(assets::Path(Snd::Buzz)), 0);

  EXPECT_EQ(GoneCnt, BflyCnt);
  EXPECT_TRUE(BflyCnt >= 2 && BflyCnt <= 10 && BflyCnt % 2 == 0);
  EXPECT_EQ(CollCnt, 0);
  EXPECT_TRUE(
      std::all_of(Coll.begin(), Coll.end(), [](int c) { return c == -1; }));
  EXPECT_EQ(OldMouse, (Point{400, 300}));
  EXPECT_EQ(f.mx, 400);
  EXPECT_EQ(f.my, 300);
  EXPECT_FALSE(f.pointer_shown);
  EXPECT_TRUE(f.mid_handled.count(NetImg));
}

TEST_F(GameTest, MissingPicturesAreNamedAndStopTheGame) {
  // The advice fits where the files come from: a page is reloaded.
  for (const bool page : {false, true}) {
    SCOPED_TRACE(page ? "web page" : "desktop");
    f.notices.clear();
    f.in_page = page;
    const std::string bckg = assets::Path(Pic::Background);
    const std::string badge = assets::Path(Pic::Icon, SpeciesCnt - 1);
    f.missing = {bckg, badge};
    f.Type('x');
    EXPECT_EQ(GameMain(), 1);
    ASSERT_EQ(f.notices.size(), 1u);
    const std::string& text = f.notices[0];
    EXPECT_NE(text.find(bckg), std::string::npos);
    EXPECT_NE(text.find(badge), std::string::npos);
    EXPECT_EQ(text.find(assets::Path(Pic::Net)), std::string::npos);
    EXPECT_NE(text.find(page ? "lade die Seite neu" : "installiere das Spiel"),
              std::string::npos);
    EXPECT_EQ(text.find(page ? "installiere" : "Seite"), std::string::npos);
    EXPECT_TRUE(f.playing.empty());
  }
}

// The game asks for its files by the list's names, each once; a picture of
// the list that is missing stops it, named.
TEST_F(GameTest, LoadsTheListsFilesAndNamesEachMissingOne) {
  Start();
  std::multiset<std::string> loaded, listed;
  for (const auto& [img, path] : f.image_path) loaded.insert(path);
  for (const auto& [snd, path] : f.sound_path) loaded.insert(path);
  for (const assets::Picture& pic : assets::Pictures())
    listed.insert(assets::Path(pic));
  for (const assets::SoundFile& snd : assets::Sounds) listed.insert(snd.path);
  EXPECT_EQ(loaded, listed);

  for (const assets::Picture& pic : assets::Pictures()) {
    const std::string path = assets::Path(pic);
    SCOPED_TRACE(path);
    f.notices.clear();
    f.missing = {path};
    f.Type('x');
    EXPECT_EQ(GameMain(), 1);
    ASSERT_EQ(f.notices.size(), 1u);
    EXPECT_NE(f.notices[0].find(path), std::string::npos);
  }
}

TEST_F(GameTest, PicturesLostAfterLoadingStopTheGameBeforeAnyFrameOfPlay) {
  // A page hands out every picture at once and fetches its pixels after:
  // the help screen needs only each species' first cell and its badge.
  struct Case {
    std::string path;
    int cells_arrived;
    bool help_shown;
  };
  const Case cases[] = {{assets::Path(Pic::Background), 0, true},
                        {assets::Path(Pic::Net), 0, true},
                        {assets::Path(Pic::Strip, 3), 1, true},
                        {assets::Path(Pic::Strip, 3), 0, false},
                        {assets::Path(Pic::Icon, 5), 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " with " + std::to_string(c.cells_arrived) +
                 " cells");
    f.notices.clear();
    f.flips = 0;
    f.in_page = true;
    f.arrives_only = {{c.path, c.cells_arrived}};
    f.Type('x');
    EXPECT_EQ(GameMain(), 1);
    ASSERT_EQ(f.notices.size(), 1u);
    EXPECT_NE(f.notices[0].find(c.path), std::string::npos);
    EXPECT_NE(f.notices[0].find("lade die Seite neu"), std::string::npos);
    // The first, clear frame, then the help screen or not; never play.
    EXPECT_EQ(f.flips, c.help_shown ? 2 : 1);
    EXPECT_TRUE(f.playing.empty());
  }
}

TEST_F(GameTest, MissingMusicGivesASilentGame) {
  f.missing = {assets::Path(Snd::Music)};
  Start();
  EXPECT_EQ(MusicChn, 0u);
  for (int i = 0; i < 5; ++i) FrameAt(400, 300);
  EXPECT_TRUE(f.playing.empty());
  EXPECT_TRUE(f.notices.empty());
}

TEST_F(GameTest, MotionThresholdShakeAndStartle) {
  Start();
  FrameAt(400, 300);  // first calm frame: the swarm arrives
  ASSERT_EQ(GoneCnt, 0);
  for (int i = 0; i < BflyCnt; ++i) ASSERT_NE(Bflys[i], nullptr);

  struct Case {
    int dx, dy;
    bool fast;
  };
  for (Case c : {Case{32, 0, false}, Case{0, -32, false}, Case{33, 0, true},
                 Case{23, 23, true}, Case{22, 22, false}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    f.rand_log.clear();
    FrameAt(OldMouse[0] + c.dx, OldMouse[1] + c.dy);
    // A fast frame draws the shake offset, x first.
    const bool shook =
        std::count_if(f.rand_log.begin(), f.rand_log.end(),
                      [](auto& e) { return e.rfind("-8..8=", 0) == 0; }) == 2;
    EXPECT_EQ(shook, c.fast);
    FrameAt(OldMouse[0], OldMouse[1]);  // calm again
    EXPECT_EQ(Shake, (std::array<int, 2>{0, 0}));
  }
}

TEST_F(GameTest, ShakeIsDrawnOneFrameLater) {
  Start();
  FrameAt(400, 300);
  f.ints = {};
  FrameAt(500, 300);  // fast: chooses the shake
  auto bg = f.DrawsOf(BckgImg);
  ASSERT_EQ(bg.size(), 1u);
  EXPECT_EQ(bg[0].x, 0);
  EXPECT_EQ(bg[0].y, 0);
  const auto chosen = Shake;

  FrameAt(500, 300);  // calm: draws the shake chosen before
  bg = f.DrawsOf(BckgImg);
  EXPECT_EQ(bg[0].x, chosen[0]);
  EXPECT_EQ(bg[0].y, chosen[1]);
  FrameAt(500, 300);
  EXPECT_EQ(f.DrawsOf(BckgImg)[0].x, 0);

  // The net lies over everything, the panel included.
  FrameAt(830, 100);
  EXPECT_EQ(f.last_frame.back().img, NetImg);
  EXPECT_EQ(f.last_frame.back().x, 830);
}

// Reduced motion takes the shake out of the picture and nothing else: the
// same frames draw the same chances, startle the same swarm and draw it in
// the same places, only the background stays put.
TEST(ReducedMotion, OnlyTheShakeGoes) {
  struct Run {
    std::vector<std::string> rands;
    std::vector<DrawCall> bckg;               // the background, frame by frame
    std::vector<std::vector<DrawCall>> rest;  // everything else drawn
    bool startled = false;
  };
  auto play = [](bool calm) {
    FakeScope scope;
    FakePlatform& f = scope.fake;
    f.Type('x');
    EXPECT_TRUE(StartUp());
    // The wish comes as input, as a platform delivers it.
    f.Deliver({plat::ev::Calm(calm)});
    EXPECT_EQ(f.ReducedMotion(), calm);
    Run run;
    f.rand_log.clear();
    f.mx = 400;
    f.my = 300;
    Frame();  // the swarm arrives
    const int cnt = BflyCnt;
    for (int i = 0; i < 40; ++i) {
      f.mx = i % 2 ? 350 : 450;  // fast every frame
      Frame();
      if (i == 0) {
        run.startled = true;
        for (int b = 0; b < cnt; ++b)
          run.startled &= Bflys[b] && Bflys[b]->act == TBfly::ActStartled;
      }
      auto bg = f.DrawsOf(BckgImg);
      EXPECT_EQ(bg.size(), 1u);
      if (!bg.empty()) run.bckg.push_back(bg[0]);
      std::vector<DrawCall> rest;
      for (const DrawCall& d : f.last_frame)
        if (d.img != BckgImg) rest.push_back(d);
      run.rest.push_back(rest);
    }
    run.rands = f.rand_log;
    return run;
  };
  const Run shaken = play(false);
  const Run calm = play(true);
  EXPECT_TRUE(shaken.startled);
  EXPECT_TRUE(calm.startled);
  EXPECT_EQ(calm.rands, shaken.rands);
  ASSERT_EQ(calm.rest.size(), shaken.rest.size());
  for (std::size_t i = 0; i < calm.rest.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(calm.rest[i].size(), shaken.rest[i].size());
    for (std::size_t k = 0; k < calm.rest[i].size(); ++k) {
      EXPECT_EQ(calm.rest[i][k].img, shaken.rest[i][k].img);
      EXPECT_EQ(calm.rest[i][k].x, shaken.rest[i][k].x);
      EXPECT_EQ(calm.rest[i][k].y, shaken.rest[i][k].y);
      EXPECT_EQ(calm.rest[i][k].frame, shaken.rest[i][k].frame);
    }
  }
  const auto still = [](const DrawCall& d) { return d.x == 0 && d.y == 0; };
  EXPECT_TRUE(std::all_of(calm.bckg.begin(), calm.bckg.end(), still));
  EXPECT_FALSE(std::all_of(shaken.bckg.begin(), shaken.bckg.end(), still));
}

TEST_F(GameTest, FastFrameStartlesAllOnceAndSendsNoSwarm) {
  Start();
  FrameAt(400, 300);
  const int cnt = BflyCnt;
  FrameAt(450, 300);
  for (int i = 0; i < cnt; ++i) EXPECT_EQ(Bflys[i]->act, 8);

  // Flight after flight while the mouse keeps racing: the swarm leaves and
  // no new one comes.
  int x = 450;
  for (int i = 0; i < 2000 && GoneCnt < cnt; ++i) {
    x = x == 450 ? 350 : 450;
    FrameAt(x, 300);
    EXPECT_EQ(Scared, 1);
  }
  ASSERT_GE(GoneCnt, cnt);
  for (int i = 0; i < 50; ++i) {
    x = x == 450 ? 350 : 450;
    FrameAt(x, 300);
  }
  for (auto& b : Bflys) EXPECT_EQ(b, nullptr);

  // The first calm frame sends a new swarm of 2 to 10, none startled.
  FrameAt(x, 300);
  EXPECT_EQ(GoneCnt, 0);
  EXPECT_TRUE(BflyCnt >= 2 && BflyCnt <= 10 && BflyCnt % 2 == 0);
  for (int i = 0; i < BflyCnt; ++i) EXPECT_EQ(Bflys[i]->act, 0);
  EXPECT_EQ(Scared, 0);
}

TEST_F(GameTest, EscapeHeldOrCloseRequestEndsTheLoop) {
  Start();
  EXPECT_TRUE(FrameAt(400, 300));
  f.held.insert(27);
  EXPECT_FALSE(FrameAt(400, 300));
  f.held.clear();
  f.close_request = true;
  EXPECT_FALSE(FrameAt(400, 300));
  EXPECT_TRUE(FrameAt(400, 300));
}

TEST_F(GameTest, MusicRestartsWhenItEndsAndStopsAtTheEnd) {
  Start();
  const auto first = MusicChn;
  ASSERT_TRUE(f.ChannelPlaying(first));
  FrameAt(400, 300);
  EXPECT_EQ(MusicChn, first);
  f.playing.erase(first);  // the tune ran out
  FrameAt(400, 300);
  EXPECT_NE(MusicChn, first);
  EXPECT_TRUE(f.ChannelPlaying(MusicChn));

  f.held.insert(27);
  while (Frame()) {
  }
  StopMusic();
  EXPECT_FALSE(f.ChannelPlaying(MusicChn));
}

TEST_F(GameTest, GameMainEndsWithMusicStoppedAndExitCodeZero) {
  f.Type('x');
  f.held.insert(27);  // Escape still held when the first frame ends
  EXPECT_EQ(GameMain(), 0);
  EXPECT_EQ(f.log.back(), "stop " + std::to_string(MusicChn));
  EXPECT_TRUE(f.playing.empty());
}

// The congratulation in the platform's own box, answered with Escape: that
// is Cancel, and the game ends with exit code 0.
TEST_F(GameTest, EscapeOnTheCongratulationBoxEndsTheGameWithZero) {
  bool won = false;
  f.on_wait = [&] {
    // On the first help screen: the collection is complete. A second help
    // screen would be a new game.
    if (won) throw std::runtime_error("the game went on after the box");
    won = true;
    for (int j = 0; j < 10; ++j) Coll[j] = TarList[j];
    CollCnt = 10;
    CollDone = 1;
    f.Type('x');
  };
  using plat::BoxEvent;
  f.box_input = {{BoxEvent::KeyDown, plat::BoxKey::Escape, 0, 0},
                 {BoxEvent::KeyUp, plat::BoxKey::Escape, 0, 0}};
  EXPECT_EQ(GameMain(), 0);
  EXPECT_TRUE(won);
  EXPECT_EQ(f.confirms, std::vector<std::string>{CongratText});
  EXPECT_TRUE(f.box_input.empty());
  EXPECT_NE(std::find(f.log.begin(), f.log.end(), "box shown"), f.log.end());
}

TEST_F(GameTest, TypedKeyOpensHelpAndCloseRequestThereOnlyClosesIt) {
  Start();
  FrameAt(400, 300);
  f.Type('h');
  f.close_request = false;
  // On the help screen only a close request comes; it is swallowed.
  f.on_wait = [&] { f.close_request = true; };
  f.hits = 0;
  int before = f.flips;
  EXPECT_TRUE(FrameAt(410, 300, 0));
  EXPECT_EQ(f.flips, before + 2);  // the frame and the help screen
  EXPECT_FALSE(f.close_request);
  EXPECT_FALSE(f.pointer_shown);
  // The pointer stands where the net was; the next frame is calm.
  EXPECT_EQ(f.mx, 410);
  // A click made on the help screen never reaches the game.
  f.on_wait = [&] {
    f.hits = 3;
    f.Type('q');
  };
  f.Type('h');
  f.log.clear();
  EXPECT_TRUE(FrameAt(410, 300, 0));
  EXPECT_EQ(f.hits, 0);
  EXPECT_TRUE(Sounds().empty());
}

// The system's end request (SIGTERM) is no close request: on the help
// screen it closes help and then ends the game, and it stays asked.
TEST_F(GameTest, AnEndRequestEndsTheGameFromTheHelpScreen) {
  Start();
  FrameAt(400, 300);
  f.Type('h');
  f.on_wait = [&] { f.Feed(plat::ev::EndRequest()); };
  const bool on = FrameAt(400, 300) && FrameAt(400, 300);
  EXPECT_FALSE(on);
  EXPECT_FALSE(FrameAt(400, 300));
}

TEST_F(GameTest, HelpScreenDrawsAllSpeciesAndText) {
  Start();
  f.Type('k');
  ShowHelp();
  const auto& d = f.last_frame;
  float pictures_top = 1e9f, pictures_bottom = 0;
  for (int k = 0; k < SpeciesCnt; ++k) {
    auto pic = f.DrawsOf(BflyImg[k]);
    auto icon = f.DrawsOf(BflyIcon[k]);
    ASSERT_EQ(pic.size(), 1u);
    ASSERT_EQ(icon.size(), 1u);
    const auto x = static_cast<float>(100 + 100 * (k < 7 ? k : k - 7));
    const float y = k < 7 ? 150 : 290;
    EXPECT_EQ(pic[0].x, x);
    EXPECT_EQ(pic[0].y, y);
    EXPECT_EQ(pic[0].frame, 0);
    EXPECT_EQ(icon[0].x, x);
    EXPECT_EQ(icon[0].y, y + 40);
    // Pictures are drawn centred on their cell.
    pictures_top = std::min(pictures_top, y - layout::CellH / 2.0f);
    pictures_bottom = std::max(pictures_bottom, y + 40 + layout::CellH / 2.0f);
  }
  std::vector<DrawCall> text;
  for (const auto& c : d)
    if (c.img == 0) text.push_back(c);
  ASSERT_EQ(std::size(HelpLines), 6u);
  ASSERT_EQ(text.size(), std::size(HelpLines));
  // Black text at twice the font's size, all at one left margin: the first
  // line a heading above the pictures, the rest below them, every line
  // clear of the next and inside the window.
  const float line_h = 2.0f * plat::FontH;
  for (std::size_t i = 0; i < text.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text[i].text, HelpLines[i]);
    EXPECT_EQ(text[i].x, 50);
    EXPECT_EQ(text[i].r + text[i].g + text[i].b, 0);
    EXPECT_EQ(text[i].sx, 2);
    EXPECT_EQ(text[i].sy, 2);
    EXPECT_GE(text[i].y, 0);
    EXPECT_LE(text[i].y + line_h, layout::CanvasH);
    if (i == 0) {
      EXPECT_LE(text[i].y + line_h, pictures_top);
    } else {
      EXPECT_GE(text[i].y, pictures_bottom);
      EXPECT_GE(text[i].y - text[i - 1].y, line_h);
    }
  }
  EXPECT_EQ(f.cr, 255);
  EXPECT_EQ(f.sx, 1);
  EXPECT_EQ(std::string(HelpLines[0]),
            "Merke dir die Schmetterlingsarten genau:");
}

// ---- clicks -------------------------------------------------------------

TEST_F(GameTest, GlassPaneIsAnOpenRectangle) {
  Start();
  struct Case {
    int x, y;
    bool glass;
  };
  using namespace layout;
  const int mx = th::GlassMidX, my = th::GlassMidY;
  // The corners just inside, the middle, and the four edges themselves.
  for (Case c : {Case{GlassX0 + 1, GlassY0 + 1, true},
                 Case{GlassX1 - 1, GlassY1 - 1, true}, Case{mx, my, true},
                 Case{GlassX0, my, false}, Case{GlassX1, my, false},
                 Case{mx, GlassY0, false}, Case{mx, GlassY1, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    f.log.clear();
    f.notices.clear();
    // A resting target on the pane is never caught through the glass.
    th::PutResting(0, TarList[0], c.x, c.y);
    BflyCnt = 2;
    HandleClick(c.x, c.y);
    if (c.glass) {
      EXPECT_EQ(Sounds(), std::vector<Snd>{Snd::Knock});
      ASSERT_EQ(f.notices.size(), 1u);
      EXPECT_EQ(f.notices[0], MsgTexts[1]);
      EXPECT_NE(Bflys[0], nullptr);
    } else {
      EXPECT_EQ(Sounds(), (std::vector<Snd>{Snd::Swish, Snd::Chime}));
      EXPECT_EQ(Bflys[0], nullptr);
      Coll.fill(-1);
      CollCnt = 0;
    }
  }
}

TEST_F(GameTest, ReachOfTheNetAndRestingOnly) {
  Start();
  struct Case {
    int dx, dy, act;
    bool caught;
  };
  for (Case c :
       {Case{16, 0, 4, false}, Case{0, -16, 5, false}, Case{11, 11, 4, true},
        Case{-11, 11, 5, true}, Case{12, 12, 4, false}, Case{0, 0, 0, false},
        Case{0, 0, 1, false}, Case{0, 0, 3, false}, Case{0, 0, 8, false}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " act " +
                 std::to_string(c.act));
    Coll.fill(-1);
    CollCnt = 0;
    GoneCnt = 0;
    BflyCnt = 2;
    th::PutResting(1, TarList[3], 100, 500, c.act);
    f.log.clear();
    HandleClick(100 + c.dx, 500 + c.dy);
    EXPECT_EQ(Bflys[1] == nullptr, c.caught);
    EXPECT_EQ(CollCnt, c.caught ? 1 : 0);
    EXPECT_EQ(GoneCnt, c.caught ? 1 : 0);
    EXPECT_EQ(Coll[3], c.caught ? TarList[3] : -1);
    EXPECT_TRUE(f.notices.empty());
  }
}

// A finger's press is judged at the nearest resting butterfly within its
// reach (never less than the net's own), unless another rests less than
// the margin farther; a mouse's where it landed. A press recorded before
// the margin has none.
TEST_F(GameTest, AFingersPressAimsAtTheNearestRestingButterfly) {
  Start();
  struct Case {
    const char* what;
    int reach, tie;
    std::vector<std::array<int, 3>> bflys;  // x, y, act
    std::array<int, 2> aim;
  };
  const Case cases[] = {
      {"a mouse", 0, 0, {{410, 500, 4}}, {400, 500}},
      {"within reach", 30, 0, {{425, 500, 4}}, {425, 500}},
      {"beyond reach", 30, 0, {{430, 500, 4}}, {400, 500}},
      {"a reach below the net's is the net's",
       10,
       0,
       {{415, 500, 5}},
       {415, 500}},
      {"the net's reach is strict", 10, 0, {{416, 500, 4}}, {400, 500}},
      {"the nearest of two", 30, 0, {{420, 500, 4}, {390, 510, 4}}, {390, 510}},
      {"one in flight is passed over",
       30,
       0,
       {{405, 500, 1}, {420, 500, 4}},
       {420, 500}},
      {"nearer by the margin",
       60,
       10,
       {{420, 500, 4}, {370, 500, 4}},
       {420, 500}},
      {"nearly as near to two",
       60,
       10,
       {{420, 500, 4}, {371, 500, 4}},
       {400, 500}},
      {"nearly as near to one beyond the reach",
       25,
       10,
       {{420, 500, 4}, {374, 500, 4}},
       {400, 500}},
      {"one in flight ties with nothing",
       60,
       10,
       {{420, 500, 4}, {381, 500, 1}},
       {420, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& slot : Bflys) slot.reset();
    BflyCnt = static_cast<int>(c.bflys.size());
    for (int i = 0; i < BflyCnt; ++i)
      th::PutResting(i, 0, c.bflys[i][0], c.bflys[i][1], c.bflys[i][2]);
    EXPECT_EQ(AimOfPress(400, 500, c.reach, c.tie), c.aim);
  }
}

// Through the frame loop: the same press beside a wanted butterfly
// catches it by finger, not by mouse; a finger on the glass next to a
// butterfly outside it strikes the butterfly, not the glass; with another
// resting nearly as near, the finger's margin leaves the press where it
// landed.
TEST_F(GameTest, AFingerCatchesWhatAMouseMisses) {
  Start();
  constexpr plat::FingerAim Finger{34, 7};
  auto press = [&](int x, int y, plat::FingerAim finger, bool two = false) {
    for (auto& slot : Bflys) slot.reset();
    BflyCnt = 2;
    Coll.fill(-1);
    CollCnt = 0;
    f.notices.clear();
    th::PutResting(0, TarList[2], 240, 300);  // left of the glass pane
    if (two) th::PutResting(1, TarList[3], 240, 341);
    f.Feed(plat::ev::Jumped(x, y));
    if (finger.reach > 0) f.Feed(plat::ev::Reach(finger.reach, finger.tie));
    f.Feed(plat::ev::Pressed());
    f.Feed(plat::ev::Released());
    FrameAt(x, y);  // takes the press in at its end
    Frame();        // and judges it
  };
  press(240, 320, {});
  EXPECT_EQ(CollCnt, 0) << "a mouse 20 pixels away catches nothing";
  press(240, 320, Finger);
  EXPECT_EQ(CollCnt, 1);
  EXPECT_EQ(Coll[2], TarList[2]);
  press(256, 300, {});
  EXPECT_EQ(f.notices.size(), 1u) << "a mouse on the glass scolds";
  press(256, 300, Finger);
  EXPECT_TRUE(f.notices.empty());
  EXPECT_EQ(CollCnt, 1);
  press(240, 320, Finger, true);
  EXPECT_EQ(CollCnt, 0) << "20 and 21 pixels from two: neither is struck";
  press(240, 320, {Finger.reach, 0}, true);
  EXPECT_EQ(CollCnt, 1) << "without a margin the nearest is struck";
}

TEST_F(GameTest, OutcomesSoundsMessagesAndPenalty) {
  Start();
  BflyCnt = 4;
  const int other = th::NonTarget();
  struct Case {
    const char* name;
    bool collected_before;  // the butterfly's own species
    int others_collected;
    bool target;
    int msg;  // -1: none
    int coll_after;
  };
  for (Case c : {Case{"caught", false, 0, true, -1, 1},
                 Case{"double", true, 0, true, 2, 0},
                 Case{"double, more", true, 2, true, 2, 2},
                 Case{"wrong, empty", false, 0, false, 4, 0},
                 Case{"wrong, one", false, 1, false, 3, 0}}) {
    SCOPED_TRACE(c.name);
    Coll.fill(-1);
    CollCnt = 0;
    for (int k = 0; k < c.others_collected; ++k) {
      Coll[5 + k] = TarList[5 + k];
      ++CollCnt;
    }
    if (c.collected_before) {
      Coll[0] = TarList[0];
      ++CollCnt;
    }
    th::PutResting(2, c.target ? TarList[0] : other, 600, 500, 5);
    f.log.clear();
    f.notices.clear();
    HandleClick(603, 497);
    std::vector<Snd> want{Snd::Swish, c.msg < 0 ? Snd::Chime : Snd::Buzz};
    EXPECT_EQ(Sounds(), want);
    if (c.msg < 0) {
      EXPECT_TRUE(f.notices.empty());
      EXPECT_EQ(Bflys[2], nullptr);
    } else {
      ASSERT_EQ(f.notices.size(), 1u);
      EXPECT_EQ(f.notices[0], MsgTexts[c.msg]);
      EXPECT_NE(Bflys[2], nullptr);  // it goes on resting
      // The sound starts before its box opens.
      auto snd = std::find(f.log.begin(), f.log.end(),
                           "play " + th::FileName(Snd::Buzz));
      auto box = std::find(f.log.begin(), f.log.end(), "notify");
      EXPECT_LT(snd, box);
    }
    EXPECT_EQ(CollCnt, c.coll_after);
    EXPECT_EQ(
        std::count_if(Coll.begin(), Coll.end(), [](int v) { return v != -1; }),
        CollCnt);
  }
}

TEST_F(GameTest, PenaltyAppliesAfterTheBoxAndMayTakeTheSameSpecies) {
  Start();
  BflyCnt = 2;
  Coll[4] = TarList[4];
  CollCnt = 1;
  th::PutResting(0, TarList[4], 300, 500);
  int seen_during_box = -1;
  f.on_box = [&](const std::string&) { seen_during_box = CollCnt; };
  f.ints = {0, 9, 4};  // misses twice, then hits the only collected entry
  HandleClick(300, 500);
  EXPECT_EQ(seen_during_box, 1);
  EXPECT_EQ(CollCnt, 0);
  EXPECT_EQ(Coll[4], -1);
  EXPECT_EQ(f.notices.back(), MsgTexts[2]);

  // Glass with one collected: message 1 and the loss.
  Coll[7] = TarList[7];
  CollCnt = 1;
  HandleClick(th::GlassMidX, th::GlassMidY);
  EXPECT_EQ(f.notices.back(), MsgTexts[0]);
  EXPECT_EQ(CollCnt, 0);
}

TEST_F(GameTest, MessagesAreExactlyThreeLines) {
  for (const char* m : MsgTexts) {
    std::string s(m);
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 2) << s;
    EXPECT_NE(s.back(), '\n');
  }
}

// The game's own German wording, the source of every translation: the one
// place a test spells the texts out.
TEST(Texts, EveryTextReadsExactlyAsWritten) {
  struct Case {
    const char* what;
    const char* text;
    const char* want;
  };
  // Umlauts spelled as their UTF-8 bytes, so the source's own encoding
  // cannot hide a wrong one.
  const Case cases[] = {
      {"message 1", MsgTexts[0],
       "Du Vandale! Einfach auf die Scheibe hauen!\n"
       "Zur Strafe wird dir ein Schmetterling deiner\n"
       "Sammlung weggenommen!"},
      {"message 2", MsgTexts[1],
       "Du Vandale! Einfach auf die Scheibe hauen!\n"
       "H\xC3\xA4ttest du bereits Schmetterlinge gesammelt,\n"
       "w\xC3\xBCrden dir jetzt zur Strafe einer weggenommen!"},
      {"message 3", MsgTexts[2],
       "Diese Schmetterlingsart hast du schon gefangen!\n"
       "Zur Strafe wird dir ein Schmetterling deiner\n"
       "Sammlung weggenommen!"},
      {"message 4", MsgTexts[3],
       "Diese Schmetterlingsart sollst du gar nicht fangen!\n"
       "Zur Strafe wird dir ein Schmetterling deiner\n"
       "Sammlung weggenommen!"},
      {"message 5", MsgTexts[4],
       "Diese Schmetterlingsart sollst du gar nicht fangen!\n"
       "Wenn du bereits einen Schmetterling gefangen h\xC3\xA4ttest,\n"
       "w\xC3\xBCrde er dir jetzt zur Strafe wieder weggenommen!"},
      {"congratulation", CongratText,
       "Gratulation! Du hast deine Sammlung aus\n"
       "den gesuchten 10 Schmetterlingsarten\n"
       "nun komplett! Das Spiel ist beendet!\n"
       "Willst du es gleich noch einmal spielen?"},
      {"help 1", HelpLines[0], "Merke dir die Schmetterlingsarten genau:"},
      {"help 2", HelpLines[1], "Fortsetzen mit beliebiger Taste!"},
      {"help 3", HelpLines[2], "Fange dann jene 10 Schmetterlingsarten"},
      {"help 4", HelpLines[3], "die am rechten Rand aufgelistet sind!"},
      {"help 5", HelpLines[4], "Mit beliebiger Taste kommst du jederzeit"},
      {"help 6", HelpLines[5], "wieder hierher zur Hilfe."},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(c.text), c.want) << c.what;
}

TEST_F(GameTest, EscapeTypedInPlayOpensHelpAndTypedThereEndsTheGame) {
  Start();
  struct Case {
    const char* what;
    int leave_with;    // the key typed on the help screen
    bool escape_held;  // Escape still down when the frame's exit test runs
    bool goes_on;
  };
  const Case cases[] = {
      {"another key leaves the help screen", 'a', false, true},
      {"Escape leaves the help screen", 27, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameAt(400, 300);
    // Escape typed once and let go: a key like any other.
    f.Type(27);
    f.on_wait = [&] {
      f.Type(c.leave_with);
      if (c.escape_held) f.held.insert(27);
    };
    f.log.clear();
    EXPECT_EQ(FrameAt(400, 300), c.goes_on);
    f.on_wait = nullptr;
    f.held.clear();
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "showptr"), 1);
    EXPECT_TRUE(f.keys.empty());
  }
}

TEST(StartUpEscape, LeavingTheFirstHelpWithEscapeEndsOnlyIfItIsStillHeld) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "let go");
    FakeScope scope;
    FakePlatform& f = scope.fake;
    f.Type(27);  // leaves the help screen at start-up
    if (held) f.held.insert(27);
    ASSERT_TRUE(StartUp());
    // The effect sounds load before the first exit test.
    EXPECT_NE(f.SoundOf(assets::Path(Snd::Buzz)), 0);
    f.mx = 400;
    f.my = 300;
    EXPECT_EQ(Frame(), !held);
  }
}

TEST_F(GameTest, TwoRestingButterfliesInReachGetTheirOutcomesInSlotOrder) {
  Start();
  BflyCnt = 4;
  const int other = th::NonTarget();
  struct Case {
    const char* what;
    int nr1, nr3;  // the species resting in slots 1 and 3
    std::vector<Snd> sounds;
    int msg;
    int coll_in_box;  // the collection while the message is shown
    int coll_after;
  };
  const Case cases[] = {
      {"a catch, then a wrong one",
       TarList[2],
       other,
       {Snd::Swish, Snd::Chime, Snd::Buzz},
       3,
       1,
       0},
      {"a wrong one, then a catch",
       other,
       TarList[2],
       {Snd::Swish, Snd::Buzz, Snd::Chime},
       4,
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Coll.fill(-1);
    CollCnt = 0;
    GoneCnt = 0;
    // Both rest points lie within 16 pixels of the click at (105, 500).
    th::PutResting(1, c.nr1, 100, 500);
    th::PutResting(3, c.nr3, 110, 500);
    int coll_in_box = -1;
    f.on_box = [&](const std::string&) { coll_in_box = CollCnt; };
    f.ints = {2};  // the penalty's draw: the slot of the catch
    f.log.clear();
    f.notices.clear();
    HandleClick(105, 500);
    f.on_box = nullptr;
    EXPECT_EQ(Sounds(), c.sounds);
    ASSERT_EQ(f.notices.size(), 1u);
    EXPECT_EQ(f.notices[0], MsgTexts[c.msg]);
    EXPECT_EQ(coll_in_box, c.coll_in_box);
    EXPECT_EQ(CollCnt, c.coll_after);
    EXPECT_EQ(GoneCnt, 1);
    // The caught one left its slot; the wrong one rests on.
    const int caught = c.nr1 == other ? 3 : 1;
    const int struck = caught == 1 ? 3 : 1;
    EXPECT_EQ(Bflys[caught], nullptr);
    ASSERT_NE(Bflys[struck], nullptr);
    EXPECT_EQ(Bflys[struck]->act, 4);
  }
}

TEST_F(GameTest, AButterflyNotAtRestIsNeverPunished) {
  Start();
  BflyCnt = 2;
  // 0: newly sent, 1 to 3: flying, 6 to 8: startled.
  for (const int act : {0, 1, 2, 3, 6, 7, 8}) {
    for (const bool collected : {false, true}) {
      SCOPED_TRACE("act " + std::to_string(act) +
                   (collected ? ", collected species" : ", not a target"));
      Coll.fill(-1);
      Coll[0] = TarList[0];
      CollCnt = 1;
      th::PutResting(0, collected ? TarList[0] : th::NonTarget(), 100, 500,
                     act);
      f.log.clear();
      f.notices.clear();
      HandleClick(100, 500);
      EXPECT_EQ(Sounds(), std::vector<Snd>{Snd::Swish});
      EXPECT_TRUE(f.notices.empty());
      EXPECT_EQ(CollCnt, 1);
      EXPECT_EQ(Coll[0], TarList[0]);
      ASSERT_NE(Bflys[0], nullptr);
      EXPECT_EQ(Bflys[0]->act, act);
    }
  }
}

// ---- targets and panel --------------------------------------------------

TEST_F(GameTest, TargetsAreTenDifferentSpecies) {
  FakeScope s;
  for (int round = 0; round < 200; ++round) {
    auto t = PickTargets();
    std::set<int> seen(t.begin(), t.end());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(layout::TargetCnt));
    EXPECT_GE(*seen.begin(), 0);
    EXPECT_LT(*seen.rbegin(), layout::SpeciesCnt);
  }
  // Redraws until a species is new.
  s.fake.ints = {3, 3, 5, 3, 5, 0, 1, 2, 4, 6, 7, 8, 9};
  auto t = PickTargets();
  EXPECT_EQ(t, (std::array<int, 10>{3, 5, 0, 1, 2, 4, 6, 7, 8, 9}));
}

TEST_F(GameTest, PanelShowsIconsAndCollectedAbove) {
  Start();
  Coll[0] = TarList[0];
  Coll[9] = TarList[9];
  f.draws.clear();
  DrawPanel();
  f.Flip();
  auto panel = f.DrawsOf(PanelImg);
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0].x, 800);
  EXPECT_EQ(panel[0].y, 0);
  for (int i = 0; i < 10; ++i) {
    auto icon = f.DrawsOf(BflyIcon[TarList[i]]);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].x, 832);
    EXPECT_EQ(icon[0].y, 50 + 60 * i);
  }
  auto first = f.DrawsOf(BflyImg[TarList[0]]);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].y, 22);
  EXPECT_EQ(first[0].frame, 0);
  ASSERT_EQ(f.DrawsOf(BflyImg[TarList[9]]).size(), 1u);
  EXPECT_EQ(f.DrawsOf(BflyImg[TarList[9]])[0].y, 562);
  EXPECT_TRUE(f.DrawsOf(BflyImg[TarList[4]]).empty());
}

TEST_F(GameTest, TenthCatchCongratulatesAfterThePresentedFrame) {
  Start();
  FrameAt(400, 300);
  for (int j = 1; j < 10; ++j) Coll[j] = TarList[j];
  CollCnt = 9;
  for (auto& b : Bflys) b.reset();
  BflyCnt = 2;
  GoneCnt = 0;
  th::PutResting(0, TarList[0], 100, 100);
  size_t panel_pictures = 0;
  f.on_box = [&](const std::string&) {
    for (int j = 0; j < 10; ++j)
      panel_pictures += f.DrawsOf(BflyImg[TarList[j]]).size();
  };
  f.answers = {true};
  f.Type('z');  // leaves the help screen that the restart opens
  f.log.clear();
  EXPECT_TRUE(FrameAt(100, 100, 1));
  ASSERT_EQ(f.confirms.size(), 1u);
  EXPECT_EQ(f.confirms[0], CongratText);
  EXPECT_GE(panel_pictures, 10u);
  EXPECT_LT(std::find(f.log.begin(), f.log.end(), "flip"),
            std::find(f.log.begin(), f.log.end(), "confirm"));
  // OK: a new game with an empty playfield and collection.
  EXPECT_EQ(CollDone, 0);
  EXPECT_EQ(CollCnt, 0);
  EXPECT_TRUE(
      std::all_of(Coll.begin(), Coll.end(), [](int c) { return c == -1; }));
  for (auto& b : Bflys) EXPECT_EQ(b, nullptr);
  EXPECT_EQ(GoneCnt, BflyCnt);
  EXPECT_NE(std::find(f.log.begin(), f.log.end(), "showptr"), f.log.end());
  FrameAt(100, 100);
  EXPECT_EQ(GoneCnt, 0);
  EXPECT_NE(Bflys[0], nullptr);
}

TEST_F(GameTest, DecliningANewGameEndsAtOnceWithTheMusicStopped) {
  Start();
  for (int j = 0; j < 10; ++j) Coll[j] = TarList[j];
  CollCnt = 10;
  CollDone = 1;
  f.answers = {false};
  f.Type('a');  // would open the help screen if the loop went on
  f.log.clear();
  const auto music = MusicChn;
  EXPECT_FALSE(FrameAt(400, 300));
  StopMusic();
  EXPECT_FALSE(f.ChannelPlaying(music));
  EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "showptr"), 0);
  EXPECT_EQ(f.keys.size(), 1u);
}

}  // namespace

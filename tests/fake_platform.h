// A platform for tests: a virtual clock, scripted input, random values and
// message-box answers, and a record of every draw, sound and box.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/chance.h"
#include "platform/msgbox.h"
#include "platform/platform_base.h"

struct DrawCall {
  plat::Image img = 0;  // 0 for text
  std::string text;
  int frame = 0;
  float x = 0, y = 0;
  float rot = 0, sx = 1, sy = 1;
  int r = 255, g = 255, b = 255;
};

class FakePlatform : public plat::PlatformBase {
 public:
  FakePlatform();
  ~FakePlatform() override;

  // Clock: Flip moves it on by the 16, 17, 17 ms schedule unless
  // `flip_advances` is false.
  std::uint32_t now = 1000;
  bool flip_advances = true;
  int flip_phase = 0;

  // Scripted chance: values are taken from the front; when empty, a seeded
  // generator answers. Every integer request is recorded as "lo..hi=v".
  std::deque<int> ints;
  std::deque<float> floats;
  std::vector<std::string> rand_log;
  std::mt19937 gen{12345};
  // When set, unscripted values come from the real platforms' source, so a
  // game recorded here plays the same there.
  std::optional<plat::Chance> chance;

  // Drawing state and record.
  int clsr = 0, clsg = 0, clsb = 0;
  int cr = 255, cg = 255, cb = 255;
  float rot = 0, sx = 1, sy = 1;
  std::vector<DrawCall> draws;       // since the last Flip
  std::vector<DrawCall> last_frame;  // what the last Flip presented
  int flips = 0;
  bool window_open = false;
  std::string title;

  // Pictures and sounds by path; paths in `missing` fail to load. A picture
  // in `arrives_only` loads, but of its cells only the first so many ever
  // arrive, as on a page whose file is lost after the help screen's.
  std::set<std::string> missing;
  std::map<std::string, int> arrives_only;
  bool in_page = false;  // plays the platform of a web page
  std::map<plat::Image, std::string> image_path;
  std::map<plat::Sound, std::string> sound_path;
  std::set<plat::Image> mid_handled;
  // Cells asked of LoadAnimImage per strip: w, h, first, count.
  std::map<plat::Image, std::array<int, 4>> anim_cells;
  plat::Image ImageOf(const std::string& path) const;
  plat::Sound SoundOf(const std::string& path) const;

  // Channels: playing until the test ends them.
  std::set<plat::Channel> playing;
  std::map<plat::Channel, plat::Sound> channel_sound;
  plat::Channel next_channel = 1;

  // Input: the state the game's queries read. A test scripts it directly,
  // for the next frame to see, or feeds plain events that arrive as a
  // platform's would, taken in at the same fixed points.
  int& mx = input_.mouse_x;
  int& my = input_.mouse_y;
  int& hits = input_.left_hits;
  std::deque<int>& keys = input_.queue;
  std::set<int>& held = input_.held;
  bool& close_request = input_.close_request;
  std::deque<plat::InputEvent> pending;  // arrived, not yet taken in
  // Like a page, the fake cannot move the system pointer: MovePointer then
  // leaves the next pointer move to jump.
  bool page_pointer = false;
  bool pointer_shown = true;
  // Called by WaitInput, so a test can type on the help screen; without it
  // a wait that never ends fails the test instead of hanging.
  std::function<void()> on_wait;
  int waits = 0;

  // Message boxes: answers from the front (true when empty); `on_box` sees
  // the game while a box is open.
  std::deque<bool> answers;
  std::function<void(const std::string&)> on_box;
  std::vector<std::string> notices;
  const plat::BoxLook& box_look = look_;  // the look given last
  std::vector<std::string> confirms;
  // When not empty, a box is the platform's in-window box, answered by
  // these events; it logs "box shown" each time it is presented.
  std::deque<plat::BoxEvent> box_input;

  // Everything the game did, in order: "play Hit.ogg", "notify", "flip"...
  std::vector<std::string> log;

  std::uint32_t Clock() override { return now; }
  void Reseed(std::uint32_t seed) override;
  int Rand(int lo, int hi) override;
  float RndF() override;
  void AppTitle(const std::string& t) override { title = t; }
  bool Graphics() override;
  void ClsColor(int r, int g, int b) override;
  void Cls() override;
  void SetAlphaBlend() override {}
  void SetColor(int r, int g, int b) override;
  void SetRotation(float deg) override { rot = deg; }
  void SetScale(float x, float y) override;
  void DrawImage(plat::Image img, float x, float y, int frame) override;
  void DrawText(const std::string& text, float x, float y) override;
  void Flip() override;
  plat::Image LoadImage(const std::string& path) override;
  plat::Image LoadAnimImage(const std::string& path, int w, int h, int first,
                            int count) override;
  void MidHandle(plat::Image img) override { mid_handled.insert(img); }
  bool Arrived(plat::Image img, int frames) override;
  plat::Sound LoadSound(const std::string& path) override;
  plat::Channel PlaySound(plat::Sound snd) override;
  bool ChannelPlaying(plat::Channel chn) override;
  void StopChannel(plat::Channel chn) override;
  void FlushMouse() override;
  void ShowPointer() override;
  void HidePointer() override;
  void Await(int ms) override;
  // A replayed box is logged as a shown one.
  void ShowRecordedBox(const std::string& text, bool with_cancel,
                       std::uint32_t ms) override;
  bool InPage() const override { return in_page; }

  // Helpers for tests.
  // A character typed, in the state the next query reads.
  void Type(int ch) { plat::ApplyEvent(input_, plat::ev::Typed(ch)); }
  // Events arriving now, taken in at the next fixed point.
  void Feed(const plat::InputEvent& ev) { pending.push_back(ev); }
  // Events that came during the last pacing wait, taken in at once as Flip
  // would have.
  void Deliver(std::initializer_list<plat::InputEvent> events);
  // Draws of one picture in the last presented frame.
  std::vector<DrawCall> DrawsOf(plat::Image img) const;
  std::string FileName(plat::Sound snd) const;

 private:
  void Collect(std::vector<plat::InputEvent>& out) override;
  void PutPointer(int x, int y) override;
  bool RunBox(const std::string& text, bool with_cancel,
              std::vector<plat::InputEvent>& for_game) override;
  // The in-window box on `box_input`; true for OK.
  bool RunScriptedBox(const std::string& text, bool with_cancel);
  // A draw with the present drawing state.
  DrawCall Current(float x, float y) const;
  int next_image_ = 1;
  int next_sound_ = 1;
};

// Installs a fresh fake platform for the life of a test.
struct FakeScope {
  FakePlatform fake;
  FakeScope() { plat::SetPlatform(&fake); }
  ~FakeScope() { plat::SetPlatform(nullptr); }
};

/*
 * Plays the platform for tests without window, sound or real waiting: calls are noted in memory,
 * and answers come from queues the test fills. Drawing gathers in draws until Flip hands it over
 * as last_frame, which is what DrawsOf searches. Flip and Await move the clock by plain addition,
 * and input passes from pending through Collect. Many calls also add a line to the shared log, so
 * a test can check their order across drawing, sound, pointer and boxes.
 */
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <stdexcept>

FakePlatform::FakePlatform() = default;
FakePlatform::~FakePlatform() = default;

// Both generators restart, so the seed holds whichever one is in use. Scripted numbers still
// queued stay and are served first.
void FakePlatform::Reseed(std::uint32_t seed) {
  gen.seed(seed);
  if (chance) chance->Seed(seed);
  log.push_back("seed");
}

// Scripted values go first, then chance if set, then gen. Keep lo <= hi: the standard distribution
// requires it, and a reversed range puts every scripted value outside.
int FakePlatform::Rand(int lo, int hi) {
  int v;
  if (!ints.empty()) {
    v = ints.front();
    ints.pop_front();
    if (v < lo || v > hi) {
      // The test is marked failed but runs on with lo, so the caller still gets a number it can
      // use.
      ADD_FAILURE() << "scripted " << v << " outside " << lo << ".." << hi;
      v = lo;
    }
  } else if (chance) {
    v = chance->Rand(lo, hi);
  } else {
    v = std::uniform_int_distribution<int>(lo, hi)(gen);
  }
  rand_log.push_back(std::to_string(lo) + ".." + std::to_string(hi) + "=" +
                     std::to_string(v));
  return v;
}

float FakePlatform::RndF() {
  float v;
  if (!floats.empty()) {
    v = floats.front();
    floats.pop_front();
  } else if (chance) {
    v = chance->RndF();
  } else {
    v = std::uniform_real_distribution<float>(0.0f, 1.0f)(gen);
    // Rounding can make the standard distribution return its upper bound; this keeps the result
    // below 1.
    if (v >= 1.0f) v = 0.0f;
  }
  rand_log.push_back("f=" + std::to_string(v));
  return v;
}

bool FakePlatform::Graphics() {
  window_open = true;
  log.push_back("graphics");
  return true;
}

void FakePlatform::ClsColor(int r, int g, int b) {
  clsr = r;
  clsg = g;
  clsb = b;
}

void FakePlatform::Cls() {
  draws.clear();
  log.push_back("cls");
}

void FakePlatform::SetColor(int r, int g, int b) {
  cr = r;
  cg = g;
  cb = b;
}

void FakePlatform::SetScale(float x, float y) {
  sx = x;
  sy = y;
}

// Copies the drawing state at the moment of the call, so a later SetColor or SetScale leaves calls
// already noted as they were.
DrawCall FakePlatform::Current(float x, float y) const {
  DrawCall d;
  d.x = x;
  d.y = y;
  d.rot = rot;
  d.sx = sx;
  d.sy = sy;
  d.r = cr;
  d.g = cg;
  d.b = cb;
  return d;
}

void FakePlatform::DrawImage(plat::Image img, float x, float y, int frame) {
  DrawCall d = Current(x, y);
  d.img = img;
  d.frame = frame;
  draws.push_back(d);
}

void FakePlatform::DrawText(const std::string& text, float x, float y) {
  DrawCall d = Current(x, y);
  d.text = text;
  draws.push_back(d);
}

void FakePlatform::Flip() {
  last_frame = draws;
  draws.clear();
  ++flips;
  log.push_back("flip");
  if (flip_advances) {
    // Three flips take 16 + 17 + 17 = 50 ms, so whole milliseconds keep an exact 60 frames a
    // second without drift.
    static constexpr int steps[3] = {16, 17, 17};
    now += static_cast<std::uint32_t>(steps[flip_phase]);
    flip_phase = (flip_phase + 1) % 3;
  }
  // Comes last, so input is taken in with the frame already handed over and the clock moved on.
  TakeIn();
}

plat::Image FakePlatform::LoadImage(const std::string& path) {
  if (missing.count(path)) return 0;
  int id = next_image_++;
  image_path[id] = path;
  return id;
}

plat::Image FakePlatform::LoadAnimImage(const std::string& path, int w, int h,
                                        int first, int count) {
  plat::Image id = LoadImage(path);
  if (id) anim_cells[id] = {w, h, first, count};
  return id;
}

// A path without an entry in arrives_only counts as fully there. With an entry of 3, asking for 3
// frames succeeds, while 4 or AllFrames does not.
bool FakePlatform::Arrived(plat::Image img, int frames) {
  auto path = image_path.find(img);
  if (path == image_path.end()) return false;
  auto only = arrives_only.find(path->second);
  return only == arrives_only.end() ||
         (frames != AllFrames && frames <= only->second);
}

plat::Image FakePlatform::ImageOf(const std::string& path) const {
  for (const auto& [id, p] : image_path)
    if (p == path) return id;
  return 0;
}

plat::Sound FakePlatform::SoundOf(const std::string& path) const {
  for (const auto& [id, p] : sound_path)
    if (p == path) return id;
  return 0;
}

std::string FakePlatform::FileName(plat::Sound snd) const {
  auto it = sound_path.find(snd);
  if (it == sound_path.end()) return "?";
  auto slash = it->second.rfind('/');
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
  return it->second.substr(slash + 1);
}

plat::Sound FakePlatform::LoadSound(const std::string& path) {
  if (missing.count(path)) return 0;
  int id = next_sound_++;
  sound_path[id] = path;
  return id;
}

plat::Channel FakePlatform::PlaySound(plat::Sound snd) {
  log.push_back("play " + FileName(snd));
  plat::Channel c = next_channel++;
  // A null sound still gets a fresh channel number, but that channel never counts as playing.
  // Passing time ends no sound here; StopChannel does.
  if (snd) {
    playing.insert(c);
    channel_sound[c] = snd;
  }
  return c;
}

bool FakePlatform::ChannelPlaying(plat::Channel chn) {
  return playing.count(chn) > 0;
}

void FakePlatform::StopChannel(plat::Channel chn) {
  log.push_back("stop " + std::to_string(chn));
  playing.erase(chn);
}

void FakePlatform::Deliver(std::initializer_list<plat::InputEvent> events) {
  pending.insert(pending.end(), events);
  TakeIn();
}

void FakePlatform::Collect(std::vector<plat::InputEvent>& out) {
  out.insert(out.end(), pending.begin(), pending.end());
  // Cleared once handed over, so each event is delivered a single time.
  pending.clear();
}

void FakePlatform::FlushMouse() {
  PlatformBase::FlushMouse();
  log.push_back("flush");
}

void FakePlatform::ShowPointer() {
  pointer_shown = true;
  log.push_back("showptr");
}

void FakePlatform::HidePointer() {
  pointer_shown = false;
  log.push_back("hideptr");
}

void FakePlatform::PutPointer(int x, int y) {
  if (page_pointer) PointerStaysPut();
  log.push_back("move " + std::to_string(x) + " " + std::to_string(y));
}

void FakePlatform::Await(int ms) {
  now += static_cast<std::uint32_t>(ms);
  if (on_wait) {
    on_wait();
  } else if (++waits > 100000) {
    throw std::runtime_error("the game waits for input that never comes");
  }
}

// Leaves the same log line and text as RunBox, but uses up no answers or box_input; it just idles
// for the given time.
void FakePlatform::ShowRecordedBox(const std::string& text, bool with_cancel,
                                   std::uint32_t ms) {
  log.push_back(with_cancel ? "confirm" : "notify");
  (with_cancel ? confirms : notices).push_back(text);
  Idle(ms);
}

bool FakePlatform::RunBox(const std::string& text, bool with_cancel,
                          std::vector<plat::InputEvent>&) {
  log.push_back(with_cancel ? "confirm" : "notify");
  (with_cancel ? confirms : notices).push_back(text);
  // Runs after the text is noted and before the queues are looked at, so the hook can still supply
  // this box's input or answer.
  if (on_box) on_box(text);
  if (!box_input.empty()) return RunScriptedBox(text, with_cancel);
  // A notice leaves answers untouched, and a confirmation with none queued counts as accepted.
  if (!with_cancel || answers.empty()) return true;
  bool a = answers.front();
  answers.pop_front();
  return a;
}

std::vector<DrawCall> FakePlatform::DrawsOf(plat::Image img) const {
  std::vector<DrawCall> out;
  // Sees only the last flipped frame. Handle 0, which a failed load returns, matches nothing.
  for (const auto& d : last_frame)
    if (d.img == img && img != 0) out.push_back(d);
  return out;
}

namespace {
class ScriptedBoxHost final : public plat::BoxHost {
 public:
  explicit ScriptedBoxHost(FakePlatform& f) : f_(f) {}
  plat::BoxEvent WaitEvent() override {
    if (f_.box_input.empty())
      throw std::runtime_error("the box waits for input that never comes");
    const plat::BoxEvent ev = f_.box_input.front();
    f_.box_input.pop_front();
    return ev;
  }
  void Present(const plat::MessageBox&) override {
    f_.log.push_back("box shown");
  }

 private:
  FakePlatform& f_;
};
}  // namespace

// Runs the real message box code on scripted events. Events left when it closes stay in box_input
// for the next box.
bool FakePlatform::RunScriptedBox(const std::string& text, bool with_cancel) {
  plat::MessageBox box(text, with_cancel, look_);
  ScriptedBoxHost host(*this);
  return plat::RunMessageBox(host, box) == plat::Answer::Ok;
}

// The platform in a web page. The browser does the machine's work: it
// fetches the files and decodes them (the pictures come in two atlases,
// masked already by the build, the help screen's first), draws on a 2D canvas
// that keeps its content between frames, mixes with Web Audio (the page hands
// out the channel handles), shows the message box and delivers the input as DOM
// events. The page's side of each call lives in page.js (object `Wingmere`);
// this file ties it to what every platform shares: the picture table and the
// drawing state, the input path, the frame schedule and the box's answers.
#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/box_route.h"
#include "platform/decode.h"
#include "platform/font8x16.h"
#include "platform/glyphs.h"
#include "platform/msgbox.h"
#include "platform/pacing.h"
#include "platform/picture_table.h"
#include "platform/platform_base.h"
#include "platform/web/web_catalogue.h"
#include "platform/web/web_replay.h"

// The page's side. The page reads and writes the game's own buffers in the
// WebAssembly's memory; it allocates nothing there.
// A picture's size, known from the page's list before its pixels arrive; 0
// when the page has no such picture.
EM_JS(int, wm_picture, (const char* path, int* wh), {
  const pic = Wingmere.picture(UTF8ToString(path));
  if (!pic) return 0;
  HEAP32[wh >> 2] = pic.w;
  HEAP32[(wh >> 2) + 1] = pic.h;
  return 1;
});
// Cuts `count` cells, x, y, w, h each in `rects`, from a picture; their
// numbers go to `cells` at once, their pixels follow when they arrive.
EM_JS(void, wm_cut_cells,
      (const char* path, const int* rects, int count, int* cells), {
        const r = [];
        for (let i = 0; i < count; ++i)
          r.push(Array.from(
              HEAP32.subarray((rects >> 2) + 4 * i, (rects >> 2) + 4 * i + 4)));
        HEAP32.set(Wingmere.cutCells(UTF8ToString(path), r), cells >> 2);
      });
// Waits until the `count` cells in `cells` have their pixels, the game
// waiting as on the desktop's disk and the page staying responsive; 0 when
// they never will.
EM_ASYNC_JS(int, wm_arrived, (const int* cells, int count), {
  return await Wingmere.arrived(
             Array.from(HEAP32.subarray(cells >> 2, (cells >> 2) + count)))
             ? 1
             : 0;
});
EM_JS(int, wm_make_cell, (const std::uint8_t* rgba, int w, int h), {
  const px = HEAPU8.slice(rgba, rgba + w * h * 4);
  return Wingmere.makeCell(new Uint8ClampedArray(px.buffer), w, h);
});
EM_JS(void, wm_open, (const char* title),
      { Wingmere.open(UTF8ToString(title)); });
EM_JS(void, wm_clear, (int r, int g, int b), { Wingmere.clear(r, g, b); });
EM_JS(void, wm_draw,
      (int cell, float x, float y, float hx, float hy, float deg, float sx,
       float sy, int r, int g, int b),
      { Wingmere.draw(cell, x, y, hx, hy, deg, sx, sy, r, g, b); });
// The page's clock leaves out the time the page was hidden; its pace sleeps
// until the next frame is due and on while the page is hidden.
EM_JS(double, wm_now, (), { return Wingmere.now(); });
EM_ASYNC_JS(void, wm_pace, (int ms), { await Wingmere.pace(ms); });
EM_JS(void, wm_pointer, (int visible), { Wingmere.pointer(visible); });
EM_JS(int, wm_take_events, (int* out, int max_ints), {
  const events = Wingmere.takeEvents(max_ints);
  HEAP32.set(events, out >> 2);
  return events.length;
});
EM_ASYNC_JS(void, wm_wait_input, (int ms), { await Wingmere.waitInput(ms); });
EM_JS(int, wm_load_sound, (const char* path),
      { return Wingmere.loadSound(UTF8ToString(path)); });
EM_JS(double, wm_play, (int snd), { return Wingmere.play(snd); });
EM_JS(int, wm_playing, (double chn), { return Wingmere.playing(chn); });
EM_JS(void, wm_stop, (double chn), { Wingmere.stop(chn); });
// A glyph: the aw x ah atlas region at (ax, ay), never filtered.
EM_JS(void, wm_draw_glyph,
      (int atlas, int ax, int ay, int aw, int ah, float x, float y, float deg,
       float sx, float sy, int r, int g, int b),
      {
        Wingmere.drawGlyph(atlas, ax, ay, aw, ah, x, y, deg, sx, sy, r, g, b);
      });
// For the page's test hook: which picture was drawn where this frame. Only
// in the page's test mode; the players' page is told nothing per drawing.
EM_JS(int, wm_test_mode, (), { return Wingmere.testMode ? 1 : 0; });
EM_JS(void, wm_name_picture, (int img, const char* path),
      { Wingmere.namePicture(img, UTF8ToString(path)); });
EM_JS(void, wm_drawn, (int img, float x, float y),
      { Wingmere.drawn(img, x, y); });
EM_JS(void, wm_frame_shown, (), { Wingmere.frameShown(); });
// What the page shows: the help screen, play, a box or the end screen.
EM_JS(void, wm_screen, (const char* name),
      { Wingmere.screen(UTF8ToString(name)); });
// The message box: the page builds it over the frame, which it keeps while
// the box is open, from the game's caption, text, labels and colours
// (`ncolours` of them, four bytes each).
EM_JS(void, wm_box,
      (const char* title, const char* text, const char* ok, const char* cancel,
       int with_cancel, const std::uint8_t* colours, int ncolours),
      {
        const c = [];
        for (let i = 0; i < ncolours; ++i)
          c.push(Array.from(
              HEAPU8.subarray(colours + 4 * i, colours + 4 * i + 4)));
        Wingmere.box({
          title : UTF8ToString(title),
          text : UTF8ToString(text),
          ok : UTF8ToString(ok),
          cancel : UTF8ToString(cancel),
          withCancel : !!with_cancel,
          colours : c
        });
      });
EM_JS(void, wm_close_box, (), { Wingmere.box(null); });
EM_JS(void, wm_restore_frame, (), { Wingmere.restoreFrame(); });
EM_ASYNC_JS(void, wm_ended, (int rc), { await Wingmere.ended(rc); });
// The game's texts of a language, from the page's file of it: their size
// once it has arrived (it is fetched now if the page has not got it yet),
// -1 when it did not arrive. Its bytes are then copied out.
EM_ASYNC_JS(int, wm_catalogue, (const char* code),
            { return await Wingmere.catalogue(UTF8ToString(code)); });
EM_JS(void, wm_catalogue_bytes, (char* into),
      { HEAPU8.set(Wingmere.catalogueBytes(), into); });

namespace plat {

namespace {

Screen shown = Screen::Loading;

}  // namespace

void ShowScreen(Screen screen) {
  static constexpr const char* Names[] = {"loading", "help", "play", "box",
                                          "ended"};
  if (screen == shown) return;
  shown = screen;
  wm_screen(Names[static_cast<int>(screen)]);
}

namespace {

class WebPlatform final : public PlatformBase {
 public:
  std::uint32_t Clock() override { return static_cast<std::uint32_t>(NowMs()); }

  void AppTitle(const std::string& title) override { title_ = title; }

  bool Graphics() override {
    if (!open_) {
      wm_open(title_.c_str());
      const Pixels atlas = GlyphAtlas(AllGlyphs());
      font_ = wm_make_cell(atlas.rgba.data(), atlas.w, atlas.h);
      test_mode_ = wm_test_mode() != 0;
      open_ = true;
    }
    schedule_ = StartSchedule(NowMs());
    return true;
  }

  void Cls() override { wm_clear(draw_.cls[0], draw_.cls[1], draw_.cls[2]); }

  void DrawImage(Image img, float x, float y, int frame) override {
    const auto c = pictures_.Cell(img, frame);
    if (!c) return;
    wm_draw(c->cell, x, y, c->hx, c->hy, draw_.rot, draw_.sx, draw_.sy,
            draw_.color[0], draw_.color[1], draw_.color[2]);
    if (test_mode_) wm_drawn(img, x, y);
  }

  void DrawText(const std::string& text, float x, float y) override {
    LayOutText(text, x, y, draw_.rot, draw_.sx, [&](int g, float gx, float gy) {
      wm_draw_glyph(font_, AtlasX(g), AtlasY(g), FontW, FontH, gx, gy,
                    draw_.rot, draw_.sx, draw_.sy, draw_.color[0],
                    draw_.color[1], draw_.color[2]);
    });
  }

  void Flip() override {
    ShowScreen(Screen::Play);
    if (test_mode_) wm_frame_shown();
    // Sleeping hands the page back to the browser, which shows the canvas.
    const std::int64_t show_at = NextFrame(schedule_, NowMs());
    const std::int64_t wait = show_at - NowMs();
    wm_pace(wait > 0 ? static_cast<int>(wait) : 0);
    TakeIn();
  }

  Image LoadImage(const std::string& path) override {
    return Load(path, 0, 0, 0, 0);
  }
  Image LoadAnimImage(const std::string& path, int w, int h, int first,
                      int count) override {
    return Load(path, w, h, first, count);
  }
  void MidHandle(Image img) override { pictures_.MidHandle(img); }
  bool Arrived(Image img, int frames) override {
    std::vector<int> cells;
    for (int f = 0; frames == AllFrames || f < frames; ++f) {
      const auto c = pictures_.Cell(img, f);
      if (!c) break;
      cells.push_back(c->cell);
    }
    if (cells.empty()) return false;
    return wm_arrived(cells.data(), static_cast<int>(cells.size())) != 0;
  }

  // The page hands out a sound's handle at once and fetches it behind the
  // game; it keeps each sound per path, so a second game finds it ready.
  Sound LoadSound(const std::string& path) override {
    return wm_load_sound(path.c_str());
  }
  Channel PlaySound(Sound snd) override {
    return static_cast<Channel>(wm_play(snd));
  }
  bool ChannelPlaying(Channel chn) override {
    return chn != 0 && wm_playing(static_cast<double>(chn)) != 0;
  }
  void StopChannel(Channel chn) override {
    if (chn != 0) wm_stop(static_cast<double>(chn));
  }

  void ShowPointer() override { wm_pointer(1); }
  void HidePointer() override { wm_pointer(0); }
  // A page cannot move the system pointer: the game's pointer (the net) is
  // put there and stays until the real pointer next moves, which jumps it
  // back without a path.
  void PutPointer(int, int) override { PointerStaysPut(); }
  // The game waits for input only on its help screen; a replay waits
  // through the recorded boxes too.
  void Await(int ms) override {
    if (shown != Screen::Box) ShowScreen(Screen::Help);
    wm_wait_input(ms < 0 ? 0 : ms);
  }

  bool InPage() const override { return true; }
  bool RunBox(const std::string& text, bool with_cancel,
              std::vector<InputEvent>& for_game) override {
    return ShowBox(text, with_cancel, for_game);
  }
  // A replayed box is the page's own, open as long as the recorded one
  // was; nothing but the recording answers it.
  void ShowRecordedBox(const std::string& text, bool with_cancel,
                       std::uint32_t ms) override {
    OpenBox(text, with_cancel);
    Idle(ms);
    CloseBox();
  }

  // The page brings a language's texts when it is chosen, the page's
  // menu having fetched them already; a replay's language is fetched now.
  // One that does not arrive stays German, the game's own.
  void LanguageChanged() override {
    const std::string code = Language();
    const std::span<const char*> slots = CatalogueSlots(code);
    if (slots.empty() || held_.contains(code)) return;
    const int size = wm_catalogue(code.c_str());
    if (size <= 0) return;
    std::vector<char>& bytes = held_[code];
    bytes.resize(static_cast<std::size_t>(size));
    wm_catalogue_bytes(bytes.data());
    if (bytes.back() != '\0') return;
    // The texts one after another in the order of the keys, each ended by
    // a NUL; an empty one has no translation.
    const char* text = bytes.data();
    const char* const end = text + bytes.size();
    for (const char*& slot : slots) {
      if (text == end) break;
      slot = *text ? text : nullptr;
      text += std::strlen(text) + 1;
    }
  }

  // Forgets what was typed or pressed, for a fresh game, and the close
  // request that ends a replay stopped early.
  void ForgetInput() {
    TakeIn();
    input_.Forget();
    input_.TakeClose();
  }

 private:
  // The page's only box: a dialog of the page over the frozen frame, modal
  // like the desktop's. Its buttons press Return or Escape, so it answers
  // here like any box; its input is routed as on every platform.
  class PageBox final : public RoutedBoxHost {
   public:
    explicit PageBox(WebPlatform& p)
        : RoutedBoxHost(p.input_.mouse_x, p.input_.mouse_y), p_(p) {}
    // The page draws the box itself; the canvas keeps the frozen frame.
    void Present(const MessageBox&) override {}

   private:
    static constexpr int IdleMs = 250;
    bool AwaitInput(std::vector<InputEvent>& plain) override {
      wm_wait_input(IdleMs);
      p_.Collect(plain);
      return false;
    }
    WebPlatform& p_;
  };

  bool ShowBox(const std::string& text, bool with_cancel,
               std::vector<InputEvent>& for_game) {
    OpenBox(text, with_cancel);
    PageBox host(*this);
    MessageBox box(text, with_cancel, look_);
    const Answer answer = RunMessageBox(host, box);
    for_game = std::move(host.ForGame());
    CloseBox();
    return answer == Answer::Ok;
  }

  void OpenBox(const std::string& text, bool with_cancel) const {
    using Colours = BoxLook::Colours;
    constexpr int Count = sizeof(Colours) / sizeof(Rgba);
    static_assert(sizeof(Colours) == Count * sizeof(Rgba));
    ShowScreen(Screen::Box);
    wm_box(look_.title.c_str(), text.c_str(), look_.ok.c_str(),
           look_.cancel.c_str(), with_cancel ? 1 : 0,
           reinterpret_cast<const std::uint8_t*>(&look_.colours), Count);
  }
  static void CloseBox() {
    wm_close_box();
    wm_restore_frame();
    ShowScreen(Screen::Play);
  }

  // The page's queue holds three numbers an event, in the plain events' own
  // kinds; anything else is dropped. A page is closed by the browser, which
  // asks the game nothing: no close request ever comes.
  void Collect(std::vector<InputEvent>& out) override {
    constexpr int Max = 3 * 64;
    int buf[Max];
    for (;;) {
      const int n = wm_take_events(buf, Max);
      for (int i = 0; i + 2 < n; i += 3) {
        if (buf[i] < InputKindFirst || buf[i] > InputKindLast) continue;
        out.push_back({static_cast<InputKind>(buf[i]), buf[i + 1], buf[i + 2]});
      }
      if (n < Max) break;
    }
  }

  static std::int64_t NowMs() { return static_cast<std::int64_t>(wm_now()); }

  // Cuts a picture into its cells; w == 0 takes it whole. The page's
  // pictures come masked already. The same file asked for the same way
  // returns the same handle.
  Image Load(const std::string& path, int w, int h, int first, int count) {
    const std::string key = path + "|" + std::to_string(w) + "x" +
                            std::to_string(h) + "|" + std::to_string(first) +
                            "+" + std::to_string(count);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    int wh[2] = {0, 0};
    if (!wm_picture(path.c_str(), wh)) return 0;
    const std::vector<Rect> rects =
        w == 0 ? std::vector<Rect>{{0, 0, wh[0], wh[1]}}
               : CellRects(wh[0], wh[1], w, h, first, count);
    if (rects.empty()) return 0;
    std::vector<int> flat;
    for (const Rect& r : rects) flat.insert(flat.end(), {r.x, r.y, r.w, r.h});
    std::vector<int> cells(rects.size());
    wm_cut_cells(path.c_str(), flat.data(), static_cast<int>(rects.size()),
                 cells.data());
    const Image img = pictures_.Add(std::move(cells), rects[0].w, rects[0].h);
    loaded_[key] = img;
    if (test_mode_) wm_name_picture(img, path.c_str());
    return img;
  }

  std::string title_;
  bool open_ = false;
  bool test_mode_ = false;
  int font_ = 0;
  PictureTable pictures_;
  std::map<std::string, Image> loaded_;
  // The languages' texts the page brought, by code; CatalogueSlots points
  // into them.
  std::map<std::string, std::vector<char>, std::less<>> held_;
  FrameSchedule schedule_;
};

}  // namespace

void RunWebGame(int (*game)(), const ReplayTexts& replay) {
  WebPlatform platform;
  SetPlatform(&platform);
  // The replay's input (Escape held at its end, a close request when
  // stopped) is not the player's.
  if (ReplayFromPage(platform, game, replay)) {
    ShowScreen(Screen::Loading);
    platform.ForgetInput();
  }
  // A page has no exit: the end of a game shows the end screen, which
  // offers the next one. Pictures and sounds stay loaded between games.
  for (;;) {
    const int rc = game();
    ShowScreen(Screen::End);
    wm_ended(rc);
    // The player asked for another game, which loads what was lost.
    ShowScreen(Screen::Loading);
    platform.ForgetInput();
  }
}

}  // namespace plat

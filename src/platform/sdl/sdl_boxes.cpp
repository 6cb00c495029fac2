#include "platform/sdl/sdl_boxes.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <string_view>
#include <utility>

#include "platform/box_route.h"
#include "platform/glyphs.h"
#include "platform/letterbox.h"
#include "platform/msgbox.h"
#include "platform/sdl/end_signals.h"

namespace plat {

namespace {

// Runs the in-window box on SDL.
class WindowBoxHost final : public RoutedBoxHost, Painter {
 public:
  WindowBoxHost(BoxWindow& window, int x, int y)
      : RoutedBoxHost(x, y), w_(window) {}

  BoxEvent WaitEvent() override {
    // An end signal closes the box as its close box does.
    if (EndSignalled()) return {BoxEvent::Close, BoxKey::Other, 0, 0};
    return RoutedBoxHost::WaitEvent();
  }

  void Present(const MessageBox& box) override {
    SDL_Renderer* r = w_.Renderer();
    w_.PrepareShow();
    // The box is drawn in canvas coordinates onto the canvas's place in the
    // window, scaled with it.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) w = CanvasW, h = CanvasH;
    place_ = FitCanvas(w, h, CanvasW, CanvasH);
    SDL_BlendMode mode;
    SDL_GetRenderDrawBlendMode(r, &mode);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    box.Draw(*this);
    SDL_SetRenderDrawBlendMode(r, mode);
    w_.Show();
  }

 private:
  static constexpr int WaitMs = 500;

  bool AwaitInput(std::vector<InputEvent>& plain) override {
    SDL_Event ev;
    // The timeout guards against a lost wake-up and lets an end signal be
    // seen; it answers nothing.
    if (!SDL_WaitEventTimeout(&ev, WaitMs)) return false;
    // Exposed, refocused, resized, full screen switched...
    return w_.Translate(ev, plain);
  }

  // A canvas rectangle in window pixels.
  SDL_FRect ToWindow(int x, int y, int w, int h) const {
    const float sx = static_cast<float>(place_.w) / CanvasW;
    const float sy = static_cast<float>(place_.h) / CanvasH;
    return {static_cast<float>(place_.x) + static_cast<float>(x) * sx,
            static_cast<float>(place_.y) + static_cast<float>(y) * sy,
            static_cast<float>(w) * sx, static_cast<float>(h) * sy};
  }

  void FillRect(const Rect& rc, Rgba c) override {
    SDL_Renderer* r = w_.Renderer();
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    const SDL_FRect dst = ToWindow(rc.x, rc.y, rc.w, rc.h);
    SDL_RenderFillRectF(r, &dst);
  }

  void DrawText(std::string_view text, int x, int y, Rgba c) override {
    SDL_Texture* font = w_.Font();
    SDL_SetTextureColorMod(font, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(font, c.a);
    ForEachGlyph(text, [&](int g) {
      const SDL_Rect src{AtlasX(g), AtlasY(g), FontW, FontH};
      const SDL_FRect dst = ToWindow(x, y, FontW, FontH);
      SDL_RenderCopyF(w_.Renderer(), font, &src, &dst);
      x += FontW;
    });
    SDL_SetTextureAlphaMod(font, 255);
  }

  BoxWindow& w_;
  Letterbox place_;
};

// SDL's box on X draws in the locale the environment names. Where that one
// was never generated (a fresh Debian has only C.UTF-8) or is plain C, it
// draws ASCII only and cuts each line at its first other letter ("é",
// "ą", even "ä"); such a text goes to the box in the window, whose font has
// them all.
bool SystemBoxShows(const BoxLook& look, const std::string& text) {
  static const bool utf8 = [] {
    const char* now = std::setlocale(LC_ALL, nullptr);
    const std::string saved = now ? now : "C";
    const bool set = std::setlocale(LC_ALL, "") != nullptr;
    const bool ok = set && std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    std::setlocale(LC_ALL, saved.c_str());
    return ok;
  }();
  const auto ascii = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x80;
    });
  };
  return utf8 || (ascii(text) && ascii(look.ok) && ascii(look.cancel) &&
                  ascii(look.title));
}

}  // namespace

int AskSystemBox(SDL_Window* parent, const BoxLook& look,
                 const std::string& text, bool with_cancel) {
  if (EndSignalled() || !SystemBoxShows(look, text)) return -1;
  // A lone OK answers Escape too; with two buttons Escape is Cancel.
  const Uint32 ok_keys = with_cancel
                             ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT
                             : SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                                   SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  SDL_MessageBoxButtonData buttons[2] = {
      {ok_keys, 1, look.ok.c_str()},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, look.cancel.c_str()},
  };
  const SDL_MessageBoxData data{
      SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
      parent,
      look.title.c_str(),
      text.c_str(),
      with_cancel ? 2 : 1,
      buttons,
      nullptr};
  int id = -1;
  int shown = -1;
  {
    const SystemBoxScope scope;
    shown = SDL_ShowMessageBox(&data, &id);
  }
  if (shown != 0) return -1;
  return id == 1 ? 1 : 0;
}

bool AskWindowBox(BoxWindow& window, const BoxLook& look,
                  const std::string& text, bool with_cancel, int x, int y,
                  std::vector<InputEvent>& for_game) {
  MessageBox box(text, with_cancel, look);
  WindowBoxHost host(window, x, y);
  const Answer answer = RunMessageBox(host, box);
  for_game = std::move(host.ForGame());
  return answer == Answer::Ok;
}

void ShowWindowBox(BoxWindow& window, const BoxLook& look,
                   const std::string& text, bool with_cancel) {
  MessageBox box(text, with_cancel, look);
  WindowBoxHost host(window, 0, 0);
  host.Present(box);
}

}  // namespace plat

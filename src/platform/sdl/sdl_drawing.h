// The game's drawing on SDL. The game draws into an 863 x 600 canvas texture
// that keeps its content between frames: pictures and text under the
// current colour, rotation and scale, a frame's background only where the
// frame before drew over it. Showing copies the canvas, letterboxed, into
// the window.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/decode.h"
#include "platform/platform.h"
#include "platform/rect.h"
#include "platform/repaint.h"

namespace plat {

class SdlCanvas {
 public:
  SdlCanvas() = default;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Makes the canvas, black, as the target of `renderer`, and the font;
  // what could not be made, or nullptr. The renderer must outlive them.
  const char* Open(SDL_Renderer* renderer);
  // Lets go of every texture, before their renderer goes. The drawing state
  // stays.
  void Close();
  bool IsOpen() const { return r_ != nullptr; }

  // Drawing state.
  void ClsColor(int r, int g, int b) { cls_ = {Byte(r), Byte(g), Byte(b)}; }
  void SetColor(int r, int g, int b) { color_ = {Byte(r), Byte(g), Byte(b)}; }
  void SetRotation(float deg) { rot_ = deg; }
  void SetScale(float sx, float sy) { sx_ = sx, sy_ = sy; }

  void Cls();
  void DrawImage(Image img, float x, float y, int frame);
  void DrawText(const std::string& text, float x, float y);

  // A picture of one cell or more, all of the first one's size; 0 when a
  // texture cannot be made.
  Image AddPicture(const std::vector<Pixels>& cells);
  void MidHandle(Image img);

  // The next drawing is a frame's first.
  void StartFrame() { frame_start_ = true; }
  // The canvas lost its content: the next background is drawn whole.
  void Forget() { repaint_.Forget(); }

  // Copies the canvas into the window, letterboxed; the window's bars are
  // cleared black when it is not of the canvas's own size. Anything drawn
  // in window pixels after it shows over the canvas.
  void PrepareShow();
  // Shows the window and makes the canvas the target again.
  void Show();

  SDL_Renderer* Renderer() const { return r_; }
  SDL_Texture* Font() const { return font_.get(); }

 private:
  struct DestroyTexture {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, DestroyTexture>;

  struct Picture {
    std::vector<TexturePtr> cells;
    int w = 0, h = 0;
    float hx = 0, hy = 0;  // the handle, from the cell's top-left
  };

  static Uint8 Byte(int v) {
    return static_cast<Uint8>(v < 0 ? 0 : v > 255 ? 255 : v);
  }

  TexturePtr MakeTexture(const Pixels& px);
  void DrawQuad(SDL_Texture* tex, const SDL_Rect* src, int w, int h, float hx,
                float hy, float x, float y, bool filtered);
  void DrawBase(SDL_Texture* tex, const Rect& at);
  bool PlainCopy(SDL_Texture* tex) const;
  Rect Covered(const SDL_FRect& dst, const SDL_FPoint& centre) const;
  void SetFiltered(SDL_Texture* tex, bool filtered);

  SDL_Renderer* r_ = nullptr;
  // Textures go before their renderer, pictures first.
  TexturePtr canvas_;
  TexturePtr font_;
  std::vector<Picture> pictures_;

  std::array<Uint8, 3> cls_{0, 0, 0};
  std::array<Uint8, 3> color_{255, 255, 255};
  float rot_ = 0, sx_ = 1, sy_ = 1;
  Repaint repaint_;
  bool frame_start_ = true;  // the next drawing is a frame's first
};

}  // namespace plat

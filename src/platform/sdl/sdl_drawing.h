// The game's drawing on SDL. The game draws into an 863 x 600 canvas texture
// that keeps its content between frames: pictures and text under the
// drawing state, a frame's background only where the frame before drew over
// it. Showing copies the canvas, letterboxed, into
// the window.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/decode.h"
#include "platform/draw_state.h"
#include "platform/picture_table.h"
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
  // Lets go of every texture and picture, before their renderer goes.
  void Close();
  bool IsOpen() const { return r_ != nullptr; }

  // Drawing under `s`, which holds the colours, rotation and scale.
  void Cls(const DrawState& s);
  void DrawImage(const DrawState& s, Image img, float x, float y, int frame);
  void DrawText(const DrawState& s, const std::string& text, float x, float y);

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

  TexturePtr MakeTexture(const Pixels& px);
  void DrawQuad(const DrawState& s, SDL_Texture* tex, const SDL_Rect* src,
                const Placement& at, bool filtered);
  void DrawBase(SDL_Texture* tex, const Rect& at);
  static bool PlainCopy(const DrawState& s, SDL_Texture* tex);
  void SetFiltered(SDL_Texture* tex, bool filtered);

  SDL_Renderer* r_ = nullptr;
  // Textures go before their renderer, pictures first.
  TexturePtr canvas_;
  TexturePtr font_;
  std::vector<TexturePtr> cells_;  // the pictures' cells, by number
  PictureTable pictures_;
  Repaint repaint_;
  bool frame_start_ = true;  // the next drawing is a frame's first
};

}  // namespace plat

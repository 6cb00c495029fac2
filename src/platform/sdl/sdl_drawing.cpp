#include "platform/sdl/sdl_drawing.h"

#include <utility>

#include "platform/font8x16.h"
#include "platform/glyphs.h"
#include "platform/letterbox.h"
#include "platform/opaque.h"

namespace plat {

const char* SdlCanvas::Open(SDL_Renderer* renderer) {
  r_ = renderer;
  canvas_.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_TARGET, CanvasW, CanvasH));
  if (!canvas_) return "cannot make the canvas";
  SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeLinear);
  SDL_SetRenderTarget(r_, canvas_.get());
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);

  font_ = MakeTexture(GlyphAtlas(AllGlyphs()));
  if (!font_) return "cannot make the font";
  SDL_SetTextureScaleMode(font_.get(), SDL_ScaleModeNearest);
  return nullptr;
}

void SdlCanvas::Close() {
  pictures_.Clear();
  cells_.clear();
  font_.reset();
  canvas_.reset();
  r_ = nullptr;
}

void SdlCanvas::Cls(const DrawState& s) {
  SDL_SetRenderDrawColor(r_, s.cls[0], s.cls[1], s.cls[2], 255);
  SDL_RenderClear(r_);
  repaint_.Forget();
}

void SdlCanvas::DrawImage(const DrawState& s, Image img, float x, float y,
                          int frame) {
  const auto c = pictures_.Cell(img, frame);
  if (!c) return;
  DrawQuad(s, cells_[static_cast<std::size_t>(c->cell)].get(), nullptr,
           Place(s, c->w, c->h, c->hx, c->hy, x, y), true);
}

void SdlCanvas::DrawText(const DrawState& s, const std::string& text, float x,
                         float y) {
  if (!font_) return;
  LayOutText(text, x, y, s.rot, s.sx, [&](int g, float gx, float gy) {
    const SDL_Rect src{AtlasX(g), AtlasY(g), FontW, FontH};
    DrawQuad(s, font_.get(), &src, Place(s, FontW, FontH, 0, 0, gx, gy), false);
  });
}

SdlCanvas::TexturePtr SdlCanvas::MakeTexture(const Pixels& px) {
  if (px.w <= 0 || px.h <= 0) return nullptr;
  // RGBA32 is R, G, B, A in memory order, as the decoder writes them.
  TexturePtr tex(SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_STATIC, px.w, px.h));
  if (!tex) return nullptr;
  SDL_UpdateTexture(tex.get(), nullptr, px.rgba.data(), px.w * 4);
  // A picture without a see-through pixel (the background, the panel) is
  // copied: the same pixels, without reading back what lies under it.
  SDL_SetTextureBlendMode(
      tex.get(), IsOpaque(px) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
  return tex;
}

Image SdlCanvas::AddPicture(const std::vector<Pixels>& cells) {
  if (cells.empty()) return 0;
  std::vector<TexturePtr> made;
  for (const Pixels& c : cells) {
    TexturePtr tex = MakeTexture(c);
    if (!tex) return 0;
    made.push_back(std::move(tex));
  }
  std::vector<int> numbers;
  for (TexturePtr& tex : made) {
    numbers.push_back(static_cast<int>(cells_.size()));
    cells_.push_back(std::move(tex));
  }
  return pictures_.Add(std::move(numbers), cells[0].w, cells[0].h);
}

void SdlCanvas::MidHandle(Image img) {
  pictures_.MidHandle(img);
}

// Draws a texture region placed `at` under the state's colour and rotation;
// pictures are filtered, the font is not.
void SdlCanvas::DrawQuad(const DrawState& s, SDL_Texture* tex,
                         const SDL_Rect* src, const Placement& at,
                         bool filtered) {
  SDL_SetTextureColorMod(tex, s.color[0], s.color[1], s.color[2]);
  // SDL wants a positive size; a mirrored cell is flipped instead.
  const int flip = (at.flip_x ? SDL_FLIP_HORIZONTAL : 0) |
                   (at.flip_y ? SDL_FLIP_VERTICAL : 0);
  const SDL_FRect dst{at.x, at.y, at.w, at.h};
  const SDL_FPoint centre{at.cx, at.cy};
  // Drawn whole, a picture shows the same pixels filtered or not, and
  // unfiltered costs less.
  SetFiltered(tex, filtered && !at.whole);
  const Rect touched = Covered(at, s.rot);
  if (frame_start_) {
    frame_start_ = false;
    if (at.whole && !src && flip == SDL_FLIP_NONE && PlainCopy(s, tex)) {
      DrawBase(tex, touched);
      return;
    }
    repaint_.Forget();
  }
  repaint_.Touched(touched);
  SDL_RenderCopyExF(r_, tex, src, &dst, s.rot, &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

// A frame's first drawing, an opaque picture at its own size: only the parts
// the canvas no longer shows.
void SdlCanvas::DrawBase(SDL_Texture* tex, const Rect& at) {
  for (const Rect& part : repaint_.BaseParts({tex, at})) {
    const SDL_Rect from{part.x - at.x, part.y - at.y, part.w, part.h};
    const SDL_Rect to{part.x, part.y, part.w, part.h};
    SDL_RenderCopy(r_, tex, &from, &to);
  }
}

// Copied unchanged: no blending and no tint.
bool SdlCanvas::PlainCopy(const DrawState& s, SDL_Texture* tex) {
  SDL_BlendMode mode{};
  return SDL_GetTextureBlendMode(tex, &mode) == 0 &&
         mode == SDL_BLENDMODE_NONE && !s.Tinted();
}

// A texture's filter applies when its queued drawings run, so those already
// queued are run first under the filter they were given.
void SdlCanvas::SetFiltered(SDL_Texture* tex, bool filtered) {
  const SDL_ScaleMode want =
      filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode now{};
  if (SDL_GetTextureScaleMode(tex, &now) == 0 && now == want) return;
  SDL_RenderFlush(r_);
  SDL_SetTextureScaleMode(tex, want);
}

// A canvas that fills the window covers every pixel by itself; a window of
// another size is cleared first so the bars stay black.
void SdlCanvas::PrepareShow() {
  SDL_SetRenderTarget(r_, nullptr);
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) w = CanvasW, h = CanvasH;
  if (w != CanvasW || h != CanvasH) {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
  }
  const Letterbox box = FitCanvas(w, h, CanvasW, CanvasH);
  const SDL_Rect dst{box.x, box.y, box.w, box.h};
  SetFiltered(canvas_.get(), box.w != CanvasW || box.h != CanvasH);
  SDL_RenderCopy(r_, canvas_.get(), nullptr, &dst);
  SDL_RenderFlush(r_);
}

void SdlCanvas::Show() {
  SDL_RenderPresent(r_);
  SDL_SetRenderTarget(r_, canvas_.get());
}

}  // namespace plat

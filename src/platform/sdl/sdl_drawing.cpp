#include "platform/sdl/sdl_drawing.h"

#include <algorithm>
#include <cmath>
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
  pictures_.clear();
  font_.reset();
  canvas_.reset();
  r_ = nullptr;
}

void SdlCanvas::Cls() {
  SDL_SetRenderDrawColor(r_, cls_[0], cls_[1], cls_[2], 255);
  SDL_RenderClear(r_);
  repaint_.Forget();
}

void SdlCanvas::DrawImage(Image img, float x, float y, int frame) {
  if (img < 1 || static_cast<std::size_t>(img) > pictures_.size()) return;
  const Picture& pic = pictures_[static_cast<std::size_t>(img) - 1];
  if (frame < 0 || static_cast<std::size_t>(frame) >= pic.cells.size()) return;
  DrawQuad(pic.cells[static_cast<std::size_t>(frame)].get(), nullptr, pic.w,
           pic.h, pic.hx, pic.hy, x, y, true);
}

void SdlCanvas::DrawText(const std::string& text, float x, float y) {
  if (!font_) return;
  LayOutText(text, x, y, rot_, sx_, [&](int g, float gx, float gy) {
    const SDL_Rect src{AtlasX(g), AtlasY(g), FontW, FontH};
    DrawQuad(font_.get(), &src, FontW, FontH, 0, 0, gx, gy, false);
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
  Picture pic;
  pic.w = cells[0].w;
  pic.h = cells[0].h;
  for (const Pixels& c : cells) {
    TexturePtr tex = MakeTexture(c);
    if (!tex) return 0;
    pic.cells.push_back(std::move(tex));
  }
  pictures_.push_back(std::move(pic));
  return static_cast<Image>(pictures_.size());
}

void SdlCanvas::MidHandle(Image img) {
  if (img < 1 || static_cast<std::size_t>(img) > pictures_.size()) return;
  Picture& pic = pictures_[static_cast<std::size_t>(img) - 1];
  pic.hx = static_cast<float>(pic.w) * 0.5f;
  pic.hy = static_cast<float>(pic.h) * 0.5f;
}

// Draws a w x h texture region with its handle (hx, hy) at (x, y), under the
// current colour, rotation and scale; pictures are filtered, the font is not.
void SdlCanvas::DrawQuad(SDL_Texture* tex, const SDL_Rect* src, int w, int h,
                         float hx, float hy, float x, float y, bool filtered) {
  SDL_SetTextureColorMod(tex, color_[0], color_[1], color_[2]);
  // SDL wants a positive size; a negative scale mirrors the picture about
  // its handle instead.
  int flip = SDL_FLIP_NONE;
  float ax = hx, ay = hy;
  if (sx_ < 0) {
    flip |= SDL_FLIP_HORIZONTAL;
    ax = static_cast<float>(w) - hx;
  }
  if (sy_ < 0) {
    flip |= SDL_FLIP_VERTICAL;
    ay = static_cast<float>(h) - hy;
  }
  const float asx = std::fabs(sx_), asy = std::fabs(sy_);
  const SDL_FRect dst{x - ax * asx, y - ay * asy, static_cast<float>(w) * asx,
                      static_cast<float>(h) * asy};
  const SDL_FPoint centre{ax * asx, ay * asy};
  // Drawn at its own size onto whole pixels, a picture shows the same pixels
  // filtered or not, and unfiltered costs less.
  const bool whole = asx == 1 && asy == 1 && rot_ == 0 &&
                     dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
  SetFiltered(tex, filtered && !whole);
  const Rect at =
      whole ? Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h}
            : Covered(dst, centre);
  if (frame_start_) {
    frame_start_ = false;
    if (whole && !src && flip == SDL_FLIP_NONE && PlainCopy(tex)) {
      DrawBase(tex, at);
      return;
    }
    repaint_.Forget();
  }
  repaint_.Touched(at);
  SDL_RenderCopyExF(r_, tex, src, &dst, rot_, &centre,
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
bool SdlCanvas::PlainCopy(SDL_Texture* tex) const {
  SDL_BlendMode mode{};
  return SDL_GetTextureBlendMode(tex, &mode) == 0 &&
         mode == SDL_BLENDMODE_NONE && color_[0] == 255 && color_[1] == 255 &&
         color_[2] == 255;
}

// The whole pixels a drawing into `dst`, turned by the rotation about
// `centre`, may touch; one more all round for the filter's reach.
Rect SdlCanvas::Covered(const SDL_FRect& dst, const SDL_FPoint& centre) const {
  const double a = rot_ * M_PI / 180, c = std::cos(a), s = std::sin(a);
  const double ox = dst.x + centre.x, oy = dst.y + centre.y;
  double x0 = ox, x1 = ox, y0 = oy, y1 = oy;
  for (const auto& [px, py] :
       {std::pair{0.0f, 0.0f}, {dst.w, 0.0f}, {0.0f, dst.h}, {dst.w, dst.h}}) {
    const double dx = px - centre.x, dy = py - centre.y;
    const double rx = ox + dx * c - dy * s, ry = oy + dx * s + dy * c;
    x0 = std::min(x0, rx), x1 = std::max(x1, rx);
    y0 = std::min(y0, ry), y1 = std::max(y1, ry);
  }
  const int l = static_cast<int>(std::floor(x0)) - 1;
  const int t = static_cast<int>(std::floor(y0)) - 1;
  return {l, t, static_cast<int>(std::ceil(x1)) + 1 - l,
          static_cast<int>(std::ceil(y1)) + 1 - t};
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

#include "platform/draw_log.h"

#include <cmath>
#include <cstdint>

namespace plat {

namespace {

// A number to a hundredth, as printf's "%.2f" writes it; printf itself would
// be carried by the web page for this log alone. A float times 100 is exact
// in a double, so rounding there rounds the float's own value, a tie to the
// even hundredth as printf does.
void Put(std::string& out, float v) {
  if (std::isnan(v)) {
    out += "nan";
    return;
  }
  if (std::signbit(v)) out += '-';
  const double hundredths =
      std::nearbyint(std::fabs(static_cast<double>(v)) * 100.0);
  // Infinite, or so far beyond the canvas that no drawing is seen: "inf".
  if (!(hundredths < 0x1p63)) {
    out += "inf";
    return;
  }
  const auto n = static_cast<std::uint64_t>(hundredths);
  out += std::to_string(n / 100);
  out += '.';
  out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}
void Put(std::string& out, int v) {
  out += std::to_string(v);
}
void Put(std::string& out, const char* s) {
  out += s;
}
void Put(std::string& out, const std::string& s) {
  out += s;
}

// A text in quotes, as the log shows texts.
std::string Quoted(const std::string& s) {
  return '"' + s + '"';
}

}  // namespace

template <class... Field>
void DrawLog::Line(const Field&... fields) {
  const char* gap = "";
  ((text_ += gap, Put(text_, fields), gap = " "), ...);
  text_ += '\n';
}

void DrawLog::ClsColor(int r, int g, int b) {
  Line("clscolor", r, g, b);
  p_.ClsColor(r, g, b);
}

void DrawLog::Cls() {
  Line("cls");
  p_.Cls();
}

void DrawLog::SetColor(int r, int g, int b) {
  r_ = r, g_ = g, b_ = b;
  p_.SetColor(r, g, b);
}

void DrawLog::SetRotation(float deg) {
  rot_ = deg;
  p_.SetRotation(deg);
}

void DrawLog::SetScale(float sx, float sy) {
  sx_ = sx, sy_ = sy;
  p_.SetScale(sx, sy);
}

// Positions and angles to a hundredth: finer than any pixel shows, coarse
// enough that two maths libraries' last bits do not matter.
void DrawLog::DrawImage(Image img, float x, float y, int frame) {
  const auto it = names_.find(img);
  Line(it == names_.end() ? "-" : it->second.c_str(), frame, x, y, rot_, sx_,
       sy_, r_, g_, b_);
  p_.DrawImage(img, x, y, frame);
}

void DrawLog::DrawText(const std::string& text, float x, float y) {
  Line("text", Quoted(text), x, y, sx_, sy_, r_, g_, b_);
  p_.DrawText(text, x, y);
}

void DrawLog::Flip() {
  Line("flip");
  p_.Flip();
}

Image DrawLog::LoadImage(const std::string& path) {
  const Image img = p_.LoadImage(path);
  if (img) names_[img] = path;
  return img;
}

Image DrawLog::LoadAnimImage(const std::string& path, int w, int h, int first,
                             int count) {
  const Image img = p_.LoadAnimImage(path, w, h, first, count);
  if (img) names_[img] = path;
  return img;
}

void DrawLog::Notify(const std::string& text) {
  Line("notify", Quoted(text));
  p_.Notify(text);
}

bool DrawLog::Confirm(const std::string& text) {
  const bool ok = p_.Confirm(text);
  Line("confirm", Quoted(text), ok ? 1 : 0);
  return ok;
}

}  // namespace plat

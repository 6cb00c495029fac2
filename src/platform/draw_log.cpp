#include "platform/draw_log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace plat {

void DrawLog::Line(const char* fmt, ...) {
  char buf[512];
  va_list args;
  va_start(args, fmt);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  if (n > 0) text_.append(buf, std::min<std::size_t>(sizeof buf - 1, n));
  text_ += '\n';
}

void DrawLog::ClsColor(int r, int g, int b) {
  Line("clscolor %d %d %d", r, g, b);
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
  Line("%s %d %.2f %.2f %.2f %.2f %.2f %d %d %d",
       it == names_.end() ? "-" : it->second.c_str(), frame, x, y, rot_, sx_,
       sy_, r_, g_, b_);
  p_.DrawImage(img, x, y, frame);
}

void DrawLog::DrawText(const std::string& text, float x, float y) {
  Line("text \"%s\" %.2f %.2f %.2f %.2f %d %d %d", text.c_str(), x, y, sx_, sy_,
       r_, g_, b_);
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
  Line("notify \"%s\"", text.c_str());
  p_.Notify(text);
}

bool DrawLog::Confirm(const std::string& text) {
  const bool ok = p_.Confirm(text);
  Line("confirm \"%s\" %d", text.c_str(), ok ? 1 : 0);
  return ok;
}

}  // namespace plat

/*
 * Lays out, answers and paints a modal message box. LayOutBox turns the text into rectangles and
 * cut lines once, when the MessageBox is built; Feed tests the pointer against those rectangles
 * and Draw paints from them. RunMessageBox joins this to a host: wait for an event, feed it,
 * present again if the look may have changed. A key or button answers on release, and only after
 * Feed has seen its press.
 */
#include "platform/msgbox.h"

#include <algorithm>

#include "platform/glyphs.h"

namespace plat {

namespace {

// Measures of the box, in canvas pixels.
constexpr int Margin = 16;     // least room between box and canvas edge
constexpr int Border = 2;      // frame around the whole box
constexpr int CaptionH = 24;   // title bar
constexpr int TitlePadX = 8;   // title from the left of the bar
constexpr int PadX = 20;       // text from the sides
constexpr int PadTop = 16;     // text below the title bar
constexpr int LineH = 18;      // one line of text
constexpr int ButtonGap = 18;  // from the last line to the buttons
constexpr int ButtonW = 96;    // a label of 10 characters, with room about it
constexpr int ButtonH = 26;
constexpr int ButtonSpace = 12;  // between the two buttons
constexpr int PadBottom = 14;
constexpr int MinInnerW = 240;  // a short notice still looks like a box
constexpr int ShadowOff = 5;

constexpr std::string_view More = "...";

// Gives at least one line: an empty text yields one empty line, and "a\n" yields "a" and an empty
// one. The views point into `text`, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    // Without a further newline nl is npos; the count is then larger than what is left, and substr
    // stops at the end.
    lines.push_back(text.substr(start, nl - start));
    if (nl == std::string_view::npos) return lines;
    start = nl + 1;
  }
}

// The longest start of a line that fits `max_w`, cut between characters.
std::string_view CutToWidth(std::string_view line, int max_w) {
  while (!line.empty() && TextWidth(line) > max_w) {
    // Steps back over UTF-8 continuation bytes to the lead byte, so a two-byte character is
    // dropped whole.
    std::size_t n = line.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xc0) == 0x80) --n;
    line = line.substr(0, n);
  }
  return line;
}

}  // namespace

BoxLayout LayOutBox(std::string_view text, bool with_cancel,
                    const BoxLook& look, int canvas_w, int canvas_h) {
  const int chrome_w = 2 * (Border + PadX);
  const int chrome_h =
      2 * Border + CaptionH + PadTop + ButtonGap + ButtonH + PadBottom;
  // On an 863 x 600 canvas chrome_w is 44 and chrome_h 102, which leaves 787 pixels for text and
  // room for 25 lines.
  const int max_text_w = std::max(0, canvas_w - 2 * Margin - chrome_w);
  const int max_lines = std::max(1, (canvas_h - 2 * Margin - chrome_h) / LineH);

  std::vector<std::string_view> lines = SplitLines(text);
  if (static_cast<int>(lines.size()) > max_lines) {
    lines.resize(static_cast<std::size_t>(max_lines));
    // The mark takes the place of the last line that fits: with room for 25, a text of 30 lines
    // shows 24 and the mark.
    lines.back() = More;
  }
  int text_w = 0;
  for (auto& line : lines) {
    line = CutToWidth(line, max_text_w);
    text_w = std::max(text_w, TextWidth(line));
  }
  const int buttons_w = with_cancel ? 2 * ButtonW + ButtonSpace : ButtonW;
  // The canvas limit wins over the minimum width. A short notice gets 240 inside and a frame 284
  // wide; two buttons need 204 and so do not widen it.
  const int inner_w =
      std::min(max_text_w,
               std::max({text_w, buttons_w, TextWidth(look.title), MinInnerW}));

  BoxLayout lay;
  const int w = inner_w + chrome_w;
  const int h = static_cast<int>(lines.size()) * LineH + chrome_h;
  lay.frame = {(canvas_w - w) / 2, (canvas_h - h) / 2, w, h};
  lay.caption = {lay.frame.x + Border, lay.frame.y + Border, w - 2 * Border,
                 CaptionH};
  lay.title_x = lay.caption.x + TitlePadX;
  lay.title_y = lay.caption.y + (CaptionH - FontH) / 2;
  const int text_x = lay.frame.x + Border + PadX;
  int y = lay.caption.y + CaptionH + PadTop;
  for (const auto line : lines) {
    // Copied into a string of its own, since the views still point into the caller's text.
    lay.lines.push_back({std::string(line), text_x, y});
    y += LineH;
  }
  const int bx = lay.frame.x + (w - buttons_w) / 2;
  // y already lies below the last line here. Button, PadBottom and Border then end exactly at the
  // frame's lower edge, as chrome_h counted them.
  const int by = y + ButtonGap;
  lay.ok = {bx, by, ButtonW, ButtonH};
  if (with_cancel)
    lay.cancel = {bx + ButtonW + ButtonSpace, by, ButtonW, ButtonH};
  return lay;
}

Answer KeyAnswer(BoxKey key, bool with_cancel) {
  switch (key) {
    case BoxKey::Return:
      return Answer::Ok;
    case BoxKey::Escape:
      return with_cancel ? Answer::Cancel : Answer::Ok;
    default:
      return Answer::None;
  }
}

BoxButton ButtonAt(const BoxLayout& lay, int x, int y) {
  if (lay.ok.Contains(x, y)) return BoxButton::Ok;
  // Tested on a notice too, where lay.cancel was never set; this relies on an empty rectangle
  // containing no point.
  if (lay.cancel.Contains(x, y)) return BoxButton::Cancel;
  return BoxButton::None;
}

MessageBox::MessageBox(std::string_view text, bool with_cancel,
                       const BoxLook& look, int canvas_w, int canvas_h)
    : with_cancel_(with_cancel),
      look_(look),
      lay_(LayOutBox(text, with_cancel, look, canvas_w, canvas_h)) {}

Answer MessageBox::Feed(const BoxEvent& ev) {
  switch (ev.kind) {
    case BoxEvent::KeyDown:
      // A later key takes over: Return down, Escape down, Return up answers nothing, and only
      // letting go of Escape does.
      armed_key_ = ev.key;
      return Answer::None;
    case BoxEvent::KeyUp:
      if (ev.key == BoxKey::Other || ev.key != armed_key_) return Answer::None;
      return KeyAnswer(ev.key, with_cancel_);
    case BoxEvent::MouseDown:
      // Sets the hover as well, because Draw shows a button pressed only while the pointer is over
      // it, and no move need have come before.
      pressed_ = hover_ = ButtonAt(lay_, ev.x, ev.y);
      return Answer::None;
    case BoxEvent::MouseUp:
      return Release(pressed_, ev.x, ev.y);
    case BoxEvent::MouseMove:
      hover_ = ButtonAt(lay_, ev.x, ev.y);
      return Answer::None;
    case BoxEvent::Close:
      // Needs no press before it, unlike the Escape key itself.
      return KeyAnswer(BoxKey::Escape, with_cancel_);
    default:
      return Answer::None;
  }
}

Answer MessageBox::Release(BoxButton b, int x, int y) {
  // The press is spent whether or not it answers; `b` is a copy, so clearing pressed_ does not
  // lose it.
  pressed_ = BoxButton::None;
  hover_ = ButtonAt(lay_, x, y);
  // Pressed on OK and let go on Cancel answers nothing.
  if (b == BoxButton::None || hover_ != b) return Answer::None;
  return b == BoxButton::Ok ? Answer::Ok : Answer::Cancel;
}

namespace {

void DrawButton(Painter& p, const BoxLook::Colours& c, const Rect& r,
                std::string_view label, bool is_default, bool hover,
                bool down) {
  // The default button (Return) has the heavier frame.
  const int edge = is_default ? 2 : 1;
  p.FillRect(r, is_default ? c.frame : c.button_edge);
  const Rgba face = down    ? c.button_down
                    : hover ? c.button_hover
                            : c.button_face;
  // The smaller face leaves the first fill showing as a frame: a default button of 96 x 26 gets a
  // face of 92 x 22.
  p.FillRect({r.x + edge, r.y + edge, r.w - 2 * edge, r.h - 2 * edge}, face);
  const int shift = down ? 1 : 0;
  p.DrawText(label, r.x + (r.w - TextWidth(label)) / 2 + shift,
             r.y + (r.h - FontH) / 2 + shift, c.text);
}

}  // namespace

void MessageBox::Draw(Painter& p) const {
  const BoxLook::Colours& c = look_.colours;
  const Rect& f = lay_.frame;
  // Painted from back to front: the frame covers the shadow except for a strip at the right and
  // bottom, and caption and body leave the border showing.
  p.FillRect({f.x + ShadowOff, f.y + ShadowOff, f.w, f.h}, c.shadow);
  p.FillRect(f, c.frame);
  p.FillRect(lay_.caption, c.caption);
  const int body_y = lay_.caption.y + lay_.caption.h;
  p.FillRect(
      {f.x + Border, body_y, f.w - 2 * Border, f.y + f.h - Border - body_y},
      c.body);
  p.DrawText(look_.title, lay_.title_x, lay_.title_y, c.title);
  for (const BoxLine& line : lay_.lines)
    p.DrawText(line.text, line.x, line.y, c.text);
  // Dragging off a pressed button shows it released, matching Release, which would answer nothing
  // there; dragging back presses it again.
  DrawButton(p, c, lay_.ok, look_.ok, true, hover_ == BoxButton::Ok,
             pressed_ == BoxButton::Ok && hover_ == BoxButton::Ok);
  if (with_cancel_)
    DrawButton(p, c, lay_.cancel, look_.cancel, false,
               hover_ == BoxButton::Cancel,
               pressed_ == BoxButton::Cancel && hover_ == BoxButton::Cancel);
}

Answer RunMessageBox(BoxHost& host, MessageBox& box) {
  // Shown once before the first wait, so the box does not depend on an event to appear.
  host.Present(box);
  for (;;) {
    const BoxEvent ev = host.WaitEvent();
    // Read before Feed changes them, so that moves within one button cause no new drawing.
    const BoxButton hover = box.Hover(), pressed = box.Pressed();
    const Answer a = box.Feed(ev);
    if (a != Answer::None) return a;
    if (ev.kind == BoxEvent::Redraw || hover != box.Hover() ||
        pressed != box.Pressed())
      host.Present(box);
  }
}

}  // namespace plat

// The in-window message box: where its parts go, what answers it, what it
// paints, and its modal loop on a scripted host.
#include "platform/msgbox.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/glyphs.h"

using plat::Answer;
using plat::BoxEvent;
using plat::BoxKey;
using plat::Rect;

namespace {

// The game's look, which every box of the game shows.
const plat::BoxLook Look = GameBoxLook("");

// The list starts with one empty piece, so an empty string gives one empty line and a newline at
// the end gives an empty last one. "Eins\n\nDrei" gives three pieces, the middle one empty, which
// is how a blank line in a message is counted.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out(1);
  for (const char c : s) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// Shared edges count as inside: x + w is the first column past a rectangle, so two equal
// rectangles lie inside each other.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The width is measured from the text itself, so a line that was cut is judged by what is left of
// it.
Rect LineRect(const plat::BoxLine& l) {
  return {l.x, l.y, plat::TextWidth(l.text), plat::FontH};
}

// Every text the game shows in a box, with and without Cancel.
TEST(MessageBoxLayout, GameTextsAreCentredWithTheirLinesExactlyAsGiven) {
  // The 5 is the number of entries taken from MsgTexts and must not exceed its length. The two
  // texts added below bring a single short line and an empty line between two others.
  std::vector<std::string> texts(MsgTexts, MsgTexts + 5);
  texts.push_back(CongratText);
  texts.push_back("Kurz.");
  texts.push_back("Eins\n\nDrei, nach einer leeren Zeile");
  for (const std::string& text : texts) {
    for (const bool cancel : {false, true}) {
      SCOPED_TRACE(text + (cancel ? " (with cancel)" : ""));
      const plat::BoxLayout lay = plat::LayOutBox(text, cancel, Look);
      const Rect& f = lay.frame;
      // Twice the left edge plus the width, less the canvas, is twice the distance between the two
      // centres. One is allowed because an odd remainder cannot be halved: a frame 301 wide on a
      // canvas of 800 leaves 499, and x = 249 gives 498 + 301 - 800 = -1.
      EXPECT_LE(std::abs(2 * f.x + f.w - plat::CanvasW), 1);
      EXPECT_LE(std::abs(2 * f.y + f.h - plat::CanvasH), 1);
      EXPECT_TRUE(Inside(f, {0, 0, plat::CanvasW, plat::CanvasH}));
      EXPECT_TRUE(Inside(lay.caption, f));
      // The gap above the caption equals the gap to its right, so the border is equally thick on
      // both sides.
      EXPECT_EQ(lay.caption.y - f.y, f.x + f.w - lay.caption.x - lay.caption.w)
          << "the caption sits in the frame's top";
      EXPECT_TRUE(lay.caption.Contains(lay.title_x, lay.title_y));

      const auto want = Split(text);
      // This has to stop the test on a mismatch, since the loop below indexes the layout's lines
      // by the expected count.
      ASSERT_EQ(lay.lines.size(), want.size());
      // The lowest edge used so far. It starts at the caption's end, moves down by one line of
      // text in each round, and after the loop is the limit the buttons must stay below.
      int bottom = lay.caption.y + lay.caption.h;
      for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(lay.lines[i].text, want[i]);
        EXPECT_EQ(lay.lines[i].x, lay.lines[0].x) << "left-aligned";
        EXPECT_GE(lay.lines[i].y, bottom) << "no overlap, line " << i;
        EXPECT_TRUE(Inside(LineRect(lay.lines[i]), f));
        bottom = lay.lines[i].y + plat::FontH;
      }

      EXPECT_TRUE(Inside(lay.ok, f));
      EXPECT_GE(lay.ok.y, bottom) << "buttons below the text";
      EXPECT_GE(lay.ok.w, plat::TextWidth(Look.ok));
      if (cancel) {
        EXPECT_TRUE(Inside(lay.cancel, f));
        EXPECT_EQ(lay.cancel.y, lay.ok.y);
        EXPECT_GE(lay.cancel.x, lay.ok.x + lay.ok.w) << "OK first";
        EXPECT_GE(lay.cancel.w, plat::TextWidth(Look.cancel));
        // The pair is centred under the text.
        EXPECT_LE(std::abs((lay.ok.x - f.x) -
                           (f.x + f.w - lay.cancel.x - lay.cancel.w)),
                  1);
      } else {
        // Without Cancel its rectangle keeps the default value, and OK alone is centred in the
        // frame, again within one pixel.
        EXPECT_EQ(lay.cancel, Rect{});
        EXPECT_LE(std::abs(2 * (lay.ok.x - f.x) + lay.ok.w - f.w), 1);
      }
    }
  }
}

// Text that cannot fit the canvas still leaves a whole box on it.
TEST(MessageBoxLayout, OversizedTextIsCutToTheCanvas) {
  // One line far too wide and one text with far too many lines test the two directions of cutting
  // separately.
  std::string wide(300, 'W');
  wide += "\xc3\xa4";  // the cut never splits a character
  std::string tall;
  for (int i = 0; i < 80; ++i) tall += "Zeile " + std::to_string(i) + "\n";
  for (const std::string& text : {wide, tall}) {
    const plat::BoxLayout lay = plat::LayOutBox(text, true, Look);
    EXPECT_TRUE(Inside(lay.frame, {0, 0, plat::CanvasW, plat::CanvasH}));
    for (const auto& l : lay.lines) {
      EXPECT_TRUE(Inside(LineRect(l), lay.frame)) << l.text;
      // The "..." line stands for dropped lines and is not part of the text. Every other line must
      // be found in the text unchanged, so cutting may shorten a line but not alter it.
      if (l.text != "...") {
        EXPECT_NE(text.find(l.text), std::string::npos);
      }
    }
    EXPECT_TRUE(Inside(lay.cancel, lay.frame));
  }
  const auto w = plat::LayOutBox(wide, false, Look);
  ASSERT_EQ(w.lines.size(), 1u);
  // The expected string takes its length from the result, so the test does not fix how many
  // letters fit. Half of the two-byte character at the end would show up here as a byte that is
  // not W.
  EXPECT_EQ(w.lines[0].text, std::string(w.lines[0].text.size(), 'W'));
  const auto t = plat::LayOutBox(tall, false, Look);
  EXPECT_LT(t.lines.size(), 80u);
  EXPECT_EQ(t.lines.front().text, "Zeile 0");
  EXPECT_EQ(t.lines.back().text, "...");
}

// For key events the coordinates keep their defaults.
BoxEvent Key(BoxEvent::Kind k, BoxKey key) {
  BoxEvent ev;
  ev.kind = k;
  ev.key = key;
  return ev;
}
BoxEvent Mouse(BoxEvent::Kind k, int x, int y) {
  BoxEvent ev;
  ev.kind = k;
  ev.x = x;
  ev.y = y;
  return ev;
}

// Places are named here and turned into pixels only in the test loop, once the box and its layout
// exist.
enum Where { OnOk, OnCancel, Outside };

// The defaults let a close or redraw step give its kind alone. A mouse step must still write Oth,
// because the place is the third value in the braces.
struct Step {
  BoxEvent::Kind kind;
  BoxKey key = BoxKey::Other;
  Where where = Outside;
};

struct AnswerCase {
  const char* what;
  bool cancel;
  std::vector<Step> steps;
  Answer want;  // from the last step; every earlier step answers nothing
};

constexpr auto KD = BoxEvent::KeyDown, KU = BoxEvent::KeyUp,
               MD = BoxEvent::MouseDown, MU = BoxEvent::MouseUp,
               MM = BoxEvent::MouseMove, CL = BoxEvent::Close,
               RD = BoxEvent::Redraw, NO = BoxEvent::Nothing;
constexpr auto Ret = BoxKey::Return, Esc = BoxKey::Escape, Oth = BoxKey::Other;

// The cases share one rule: an answer comes on release, and only if the matching press went to the
// same key or button with no other key pressed in between. Closing answers at once, with Cancel if
// the box has it and otherwise with Ok.
TEST(MessageBoxAnswer, KeysClicksAndCloseAnswerAsADesktopBoxDoes) {
  const AnswerCase cases[] = {
      {"Return on a notice", false, {{KD, Ret}, {KU, Ret}}, Answer::Ok},
      {"Escape on a notice", false, {{KD, Esc}, {KU, Esc}}, Answer::Ok},
      {"Return on a confirmation", true, {{KD, Ret}, {KU, Ret}}, Answer::Ok},
      {"Escape on a confirmation",
       true,
       {{KD, Esc}, {KU, Esc}},
       Answer::Cancel},
      {"close on a notice", false, {{CL}}, Answer::Ok},
      {"close on a confirmation", true, {{CL}}, Answer::Cancel},
      {"a key held from before is let go", true, {{KU, Ret}}, Answer::None},
      {"another key", true, {{KD, Oth}, {KU, Oth}}, Answer::None},
      {"Return pressed, Escape let go",
       true,
       {{KD, Ret}, {KU, Esc}},
       Answer::None},
      {"a second key pressed in between",
       true,
       {{KD, Ret}, {KD, Oth}, {KU, Ret}},
       Answer::None},
      {"click on OK", true, {{MD, Oth, OnOk}, {MU, Oth, OnOk}}, Answer::Ok},
      {"click on Abbrechen",
       true,
       {{MD, Oth, OnCancel}, {MU, Oth, OnCancel}},
       Answer::Cancel},
      {"click on OK of a notice",
       false,
       {{MD, Oth, OnOk}, {MU, Oth, OnOk}},
       Answer::Ok},
      {"pressed on OK, let go beside it",
       true,
       {{MD, Oth, OnOk}, {MU, Oth, Outside}},
       Answer::None},
      {"pressed beside, let go on OK",
       true,
       {{MD, Oth, Outside}, {MM, Oth, OnOk}, {MU, Oth, OnOk}},
       Answer::None},
      {"pressed on OK, let go on Abbrechen",
       true,
       {{MD, Oth, OnOk}, {MU, Oth, OnCancel}},
       Answer::None},
      {"a release without a press", true, {{MU, Oth, OnOk}}, Answer::None},
      {"where Abbrechen would be on a notice",
       false,
       {{MD, Oth, OnCancel}, {MU, Oth, OnCancel}},
       Answer::None},
      {"redraws and idle wake-ups",
       true,
       {{RD}, {NO}, {MM, Oth, OnOk}},
       Answer::None},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new box, so a press left pending by one case cannot complete a click in the
    // next.
    plat::MessageBox box(MsgTexts[1], c.cancel, Look);
    // Where Abbrechen sits on a confirmation, also for a notice (its right
    // end lies beside a notice's OK).
    const Rect cancel = plat::LayOutBox(MsgTexts[1], true, Look).cancel;
    const Rect& ok = box.Layout().ok;
    Answer got = Answer::None;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // The points sit right at the edges: with OK at x = 100 and 80 wide, 179 is its last column
      // and 99 the first one beside it.
      const int x = s.where == OnOk       ? ok.x + ok.w - 1
                    : s.where == OnCancel ? cancel.x + cancel.w - 1
                                          : ok.x - 1;
      // An outside point keeps a row that OK covers, so it misses by its column alone.
      const int y = s.where == Outside ? ok.y : cancel.y + cancel.h - 1;
      // Close, redraw and idle steps also go through Mouse and carry the coordinates of their
      // place, which is beside OK unless the step names another.
      got = s.kind == KD || s.kind == KU ? box.Feed(Key(s.kind, s.key))
                                         : box.Feed(Mouse(s.kind, x, y));
      if (i + 1 < c.steps.size()) {
        EXPECT_EQ(got, Answer::None) << i;
      }
    }
    EXPECT_EQ(got, c.want);
  }
}

struct Painted {
  Rect r;
  std::string text;
  plat::Rgba c;
};

// Rectangles and texts are kept in separate lists, each in painting order. Their order relative to
// each other is lost, so a rectangle painted over a text goes unnoticed.
class RecordingPainter : public plat::Painter {
 public:
  std::vector<Painted> rects, texts;
  void FillRect(const Rect& r, plat::Rgba c) override {
    rects.push_back({r, "", c});
  }
  void DrawText(std::string_view t, int x, int y, plat::Rgba c) override {
    // The view is copied into a string because the record outlives the call.
    texts.push_back(
        {{x, y, plat::TextWidth(t), plat::FontH}, std::string(t), c});
  }
};

// Alpha is left out: only the visible colour counts.
bool Differ(plat::Rgba a, plat::Rgba b) {
  return a.r != b.r || a.g != b.g || a.b != b.b;
}

// The colour of the last opaque rectangle painted under a point.
plat::Rgba Under(const RecordingPainter& p, int x, int y) {
  plat::Rgba c{};
  // Later rectangles replace earlier ones, as on a screen, and translucent ones are skipped. A
  // point that none covers keeps the default colour.
  for (const Painted& r : p.rects)
    if (r.c.a == 255 && r.r.Contains(x, y)) c = r.c;
  return c;
}

TEST(MessageBoxDraw, PaintsCaptionTextAndButtonsReadablyInItsFrame) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "confirmation" : "notice");
    plat::MessageBox box(CongratText, cancel, Look);
    RecordingPainter p;
    box.Draw(p);
    const plat::BoxLayout& lay = box.Layout();
    // The order matters, since texts are compared by index: title, message lines, OK, then Cancel
    // if there is one.
    std::vector<std::string> want{Look.title};
    for (const auto& l : Split(CongratText)) want.push_back(l);
    want.push_back(Look.ok);
    if (cancel) want.push_back(Look.cancel);
    ASSERT_EQ(p.texts.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      const Painted& t = p.texts[i];
      EXPECT_EQ(t.text, want[i]);
      EXPECT_TRUE(Inside(t.r, lay.frame)) << t.text;
      // Ink differs from the ground under each corner of the line.
      for (const auto& [x, y] :
           {std::pair{t.r.x, t.r.y}, {t.r.x + t.r.w - 1, t.r.y + t.r.h - 1}})
        EXPECT_TRUE(Differ(t.c, Under(p, x, y))) << t.text;
    }
    EXPECT_TRUE(Inside(p.texts[0].r, lay.caption));
    // OK's label is last on a notice and last but one on a confirmation.
    EXPECT_TRUE(Inside(p.texts[want.size() - (cancel ? 2 : 1)].r, lay.ok));
    if (cancel) {
      EXPECT_TRUE(Inside(p.texts.back().r, lay.cancel));
    }
    // The box covers its frame: nothing of the game shows through.
    for (const auto& [x, y] :
         {std::pair{lay.frame.x, lay.frame.y},
          {lay.frame.x + lay.frame.w - 1, lay.frame.y + lay.frame.h - 1},
          {lay.frame.x + lay.frame.w / 2, lay.frame.y + lay.frame.h / 2}})
      EXPECT_EQ(Under(p, x, y).a, 255);
  }
}

TEST(MessageBoxDraw, ButtonUnderAPressedPointerLooksPressed) {
  plat::MessageBox box(MsgTexts[0], true, Look);
  const Rect ok = box.Layout().ok;
  const int cx = ok.x + ok.w / 2, cy = ok.y + 3;
  // One painter for each state, because a painter only adds to its lists and would mix the
  // drawings.
  RecordingPainter idle, hover, down;
  box.Draw(idle);
  box.Feed(Mouse(MM, cx, cy));
  box.Draw(hover);
  box.Feed(Mouse(MD, cx, cy));
  box.Draw(down);
  EXPECT_TRUE(Differ(Under(idle, cx, cy), Under(hover, cx, cy)));
  EXPECT_TRUE(Differ(Under(hover, cx, cy), Under(down, cx, cy)));
  // The two checks above do not imply this one: idle and pressed could share a colour that differs
  // from hover.
  EXPECT_TRUE(Differ(Under(idle, cx, cy), Under(down, cx, cy)));
}

// A host that plays a script of events and notes what the loop does.
class ScriptedHost : public plat::BoxHost {
 public:
  std::deque<BoxEvent> script;
  std::vector<std::size_t> presents;  // events taken before each Present
  std::size_t taken = 0;
  BoxEvent WaitEvent() override {
    if (script.empty()) {
      // ADD_FAILURE only notes the failure and goes on. The throw is what ends the loop under test
      // and keeps front() from being called on an empty deque.
      ADD_FAILURE() << "the box waited past the end of the script";
      throw std::runtime_error("script ended");
    }
    BoxEvent ev = script.front();
    script.pop_front();
    ++taken;
    return ev;
  }
  void Present(const plat::MessageBox&) override { presents.push_back(taken); }
};

TEST(MessageBoxLoop, ShowsTheBoxFirstRedrawsWhenAskedAndWaitsForAnAnswer) {
  ScriptedHost host;
  // Default events must not cause a redraw, or more than two presents would be noted below.
  for (int i = 0; i < 500; ++i) host.script.push_back(BoxEvent{});
  // The redraw request is event 501, after the 500 idle ones, which gives the count expected for
  // the second present.
  host.script.push_back(Key(RD, Oth));
  host.script.push_back(Key(KD, Oth));
  host.script.push_back(Key(KU, Oth));
  host.script.push_back(Key(KD, Esc));
  host.script.push_back(Key(KU, Esc));
  host.script.push_back(Key(KD, Ret));  // must stay unread
  plat::MessageBox box(CongratText, true, Look);
  EXPECT_EQ(plat::RunMessageBox(host, box), Answer::Cancel);
  EXPECT_EQ(host.script.size(), 1u) << "the loop reads on after its answer";
  ASSERT_EQ(host.presents.size(), 2u);
  EXPECT_EQ(host.presents[0], 0u) << "shown before any input is read";
  EXPECT_EQ(host.presents[1], 501u) << "shown again on a redraw";
}

TEST(MessageBoxLoop, HoverAndPressRedrawTheBox) {
  ScriptedHost host;
  plat::MessageBox box(MsgTexts[1], false, Look);
  const Rect ok = box.Layout().ok;
  // The first move stays left of OK, the second enters it, then comes a press and a release one
  // pixel further on, still meant as the same click.
  host.script = {Mouse(MM, ok.x - 5, ok.y), Mouse(MM, ok.x + 2, ok.y + 2),
                 Mouse(MD, ok.x + 2, ok.y + 2), Mouse(MU, ok.x + 3, ok.y + 3)};
  EXPECT_EQ(plat::RunMessageBox(host, box), Answer::Ok);
  // Shown once before any event, then after event 2 (hover) and event 3 (press). Event 1 changes
  // nothing, and event 4 answers, so the loop ends without another present.
  EXPECT_EQ(host.presents, (std::vector<std::size_t>{0, 2, 3}));
}

}  // namespace

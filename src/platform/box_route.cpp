#include "platform/box_route.h"

#include <algorithm>
#include <utility>

namespace plat {

namespace {

// The box answers Return and Escape, known by the character they type.
BoxKey KeyOf(int ch) {
  return ch == '\r' ? BoxKey::Return
         : ch == 27 ? BoxKey::Escape
                    : BoxKey::Other;
}

}  // namespace

BoxEvent BoxRoute::Route(const InputEvent& ev) {
  switch (ev.kind) {
    case InputKind::Move:
    case InputKind::Jump:
      game_.push_back(ev);
      x_ = ev.a;
      y_ = ev.b;
      return {BoxEvent::MouseMove, BoxKey::Other, x_, y_};
    case InputKind::Button:
      if (ev.b == 0) game_.push_back(ev);
      if (ev.a != ButtonLeft) return {};
      return {ev.b ? BoxEvent::MouseDown : BoxEvent::MouseUp, BoxKey::Other, x_,
              y_};
    case InputKind::KeyDown: {
      // A character typed without a key presses nothing.
      if (ev.a == 0) return {};
      const BoxKey key = KeyOf(ev.b);
      keys_[ev.a] = key;
      return {BoxEvent::KeyDown, key};
    }
    case InputKind::KeyRepeat:
      return {};  // a held key's repeats are no new press
    case InputKind::KeyUp: {
      game_.push_back(ev);
      const auto it = keys_.find(ev.a);
      return {BoxEvent::KeyUp, it == keys_.end() ? BoxKey::Other : it->second};
    }
    case InputKind::FocusChange:
      game_.push_back(ev);
      return {BoxEvent::Redraw};
    case InputKind::Close:
    case InputKind::End:
      game_.push_back(ev);  // it stays pending for the game after the box
      return {BoxEvent::Close};
    case InputKind::Calm:
      game_.push_back(ev);  // the box itself never moves
      return {};
    case InputKind::Language:
      game_.push_back(ev);  // an open box keeps its words; the next one follows
      return {};
    case InputKind::Reach:
      return {};  // it belongs to a press the box takes
  }
  return {};
}

std::vector<InputEvent> SystemBoxShare::During(
    const std::vector<InputEvent>& during) {
  // Only the game's share is kept, so where the box thinks the pointer is
  // does not matter.
  BoxRoute route(0, 0);
  int focus_changes = 0;
  for (const InputEvent& e : during) {
    if (e.kind == InputKind::FocusChange)
      ++focus_changes;
    else
      route.Route(e);
  }
  // The window had the focus when the box opened: an odd count means it
  // has not come back yet.
  focus_owed_ = focus_changes % 2 == 1;
  return std::move(route.ForGame());
}

void SystemBoxShare::After(std::vector<InputEvent>& events, std::size_t first) {
  if (!focus_owed_) return;
  const auto it = std::find_if(
      events.begin() + static_cast<std::ptrdiff_t>(first), events.end(),
      [](const InputEvent& e) { return e.kind == InputKind::FocusChange; });
  if (it == events.end()) return;
  events.erase(it);
  focus_owed_ = false;
}

BoxEvent RoutedBoxHost::WaitEvent() {
  if (queue_.empty()) {
    std::vector<InputEvent> plain;
    if (AwaitInput(plain)) queue_.push_back({BoxEvent::Redraw});
    for (const InputEvent& e : plain) queue_.push_back(route_.Route(e));
  }
  if (queue_.empty()) return {};
  const BoxEvent ev = queue_.front();
  queue_.pop_front();
  return ev;
}

}  // namespace plat

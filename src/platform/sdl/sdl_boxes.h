// The desktop's message boxes: the system's own, and where the system cannot
// show one (no fonts for it, no message system at all) the same box drawn
// inside the window, its input routed as on every platform.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input_event.h"
#include "platform/platform.h"

namespace plat {

// What the box drawn in the window needs of the platform.
class BoxWindow {
 public:
  virtual ~BoxWindow() = default;
  virtual SDL_Renderer* Renderer() = 0;
  // The 8 x 16 font's atlas.
  virtual SDL_Texture* Font() = 0;
  // Puts the frozen canvas into the window; what is drawn after it, in
  // window pixels, shows over it.
  virtual void PrepareShow() = 0;
  // Shows what was put into the window.
  virtual void Show() = 0;
  // Appends what one SDL event means to the game; true when the window must
  // be drawn again.
  virtual bool Translate(const SDL_Event& ev, std::vector<InputEvent>& out) = 0;
};

// The system's box over `parent`, with the look's caption and labels (its
// colours are the desktop's): 1 for OK, 0 for Cancel (closing it without a
// button is Cancel), -1 when none could be shown, the locale would cut its
// letters, or the game is ending.
int AskSystemBox(SDL_Window* parent, const BoxLook& look,
                 const std::string& text, bool with_cancel);

// The box in the window until it is answered; true for OK. The pointer was
// at canvas pixel (x, y) when it opened. What the game must still learn of
// the input meanwhile is left in `for_game`.
bool AskWindowBox(BoxWindow& window, const BoxLook& look,
                  const std::string& text, bool with_cancel, int x, int y,
                  std::vector<InputEvent>& for_game);

// Shows the box in the window once, answering nothing.
void ShowWindowBox(BoxWindow& window, const BoxLook& look,
                   const std::string& text, bool with_cancel);

}  // namespace plat

// A recorded game played back in the page, for the browser tests: only the
// page's test mode hands the game a recording.
#pragma once

#include "platform/platform_base.h"
#include "platform/web/web_platform.h"

namespace plat {

// When the page has a recording to replay, checks it as the desktop does
// and plays it back untouched on `platform`, writing down every drawing;
// the page then shows how the replay ended (or why the file was refused),
// in the game's `texts`, and keeps the drawings for the test. Returns once
// the player asks for a game of their own; false at once when there is no
// recording.
bool ReplayFromPage(PlatformBase& platform, int (*game)(),
                    const ReplayTexts& texts);

}  // namespace plat

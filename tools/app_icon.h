// The game's own icon for menus, taskbars and the window: a butterfly of the
// game's art on a round patch of sky, drawn large enough to read at 16 px.
#pragma once

#include <filesystem>

#include "canvas.h"

namespace gen {

// The sizes a desktop's icon theme asks for.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Paints the icon on a size x size surface.
Surface PaintAppIcon(int size);

// The icon for launchers that cut their own shape: sky to every edge, the
// icon within the middle `safe` part of the side.
Surface PaintMaskableIcon(int size, double safe);

// Writes the icon at every size as icons/<size>.png and as icons/icon.svg
// under `out_dir`.
void WriteAppIcons(const std::filesystem::path& out_dir);

}  // namespace gen

# The game's sources in one list for the desktop's build and the web's,
# which both include this file. Paths from the top of the source tree;
# a new source file is named here once.

# The game itself, on every platform: it sees only platform/platform.h.
set(WINGMERE_GAME_SOURCES
  src/bfly/TBfly.cpp
  src/game/catching.cpp
  src/game/frame_loop.cpp
  src/game/globals.cpp
  src/game/help_screen.cpp
  src/game/language.cpp
  src/game/startup.cpp
  src/game/targets.cpp
  src/game/texts.cpp
  src/platform/platform.cpp
  src/timing/Ease.cpp
  src/timing/TTiCtr.cpp)
# The game's command line: the desktop's only (the page has none).
set(WINGMERE_DESKTOP_GAME_SOURCES
  src/game/command_line.cpp)

# What every platform shares: no window, no SDL, no browser.
set(WINGMERE_SHARED_PLATFORM_SOURCES
  src/platform/box_route.cpp
  src/platform/draw_log.cpp
  src/platform/draw_state.cpp
  src/platform/font8x16.cpp
  src/platform/font8x16_cyrillic_greek.cpp
  src/platform/glyphs.cpp
  src/platform/input_state.cpp
  src/platform/journal.cpp
  src/platform/msgbox.cpp
  src/platform/pacing.cpp
  src/platform/picture_table.cpp
  src/platform/pixels.cpp
  src/platform/platform_base.cpp
  src/platform/recording.cpp)
# The shared code the desktop alone needs, where the browser does the work:
# files from the disk and their decoders, the letterbox, the repaint.
set(WINGMERE_DESKTOP_PLATFORM_SOURCES
  src/platform/data_dir.cpp
  src/platform/letterbox.cpp
  src/platform/ogg_sound.cpp
  src/platform/opaque.cpp
  src/platform/png_image.cpp
  src/platform/read_file.cpp
  src/platform/repaint.cpp)

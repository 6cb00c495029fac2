# Writes the game's layout for the page: every whole-number constant of
# src/layout.h, as the object `Layout` of a module of the page.
# Run as: cmake -DIN=layout.h -DOUT=layout.js -P layout_js.cmake
file(STRINGS "${IN}" lines REGEX "^inline constexpr int [A-Za-z0-9]+ = [0-9]+;")
set(fields "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^inline constexpr int ([A-Za-z0-9]+) = ([0-9]+);.*$"
         "  \\1: \\2," field "${line}")
  string(APPEND fields "${field}\n")
endforeach()
if(NOT fields MATCHES "CanvasW: " OR NOT fields MATCHES "CanvasH: ")
  message(FATAL_ERROR "${IN} names no CanvasW and CanvasH")
endif()
file(WRITE "${OUT}.tmp"
  "// Written by the build from src/layout.h: the game's layout for the page.\n"
  "export const Layout = Object.freeze({\n${fields}});\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")

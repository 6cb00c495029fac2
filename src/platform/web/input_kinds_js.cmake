# Writes the input's kinds for the page: the enumerators of InputKind in
# src/platform/input_event.h, as the module input_kinds.js exporting `Input`,
# so that the page queues the numbers the game takes in.
# Run as: cmake -DIN=input_event.h -DOUT=input_kinds.js -P input_kinds_js.cmake
file(READ "${IN}" header)
string(REGEX MATCH "enum class InputKind[^{]*{([^}]*)}" enum "${header}")
if(NOT enum)
  message(FATAL_ERROR "${IN} names no enum class InputKind")
endif()
string(REGEX MATCHALL "[A-Za-z0-9]+ = [0-9]+" kinds "${CMAKE_MATCH_1}")
set(fields "")
foreach(kind IN LISTS kinds)
  string(REGEX REPLACE "^([A-Za-z0-9]+) = ([0-9]+)$" "  \\1: \\2," field
         "${kind}")
  string(APPEND fields "${field}\n")
endforeach()
if(NOT fields MATCHES "Move: ")
  message(FATAL_ERROR "${IN}: InputKind has no Move")
endif()
file(WRITE "${OUT}.tmp"
  "// Written by the build from src/platform/input_event.h: the input's kinds.\n"
  "export const Input = Object.freeze({\n${fields}});\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")

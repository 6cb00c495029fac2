# Sourced by the scripts that start the game and wait for its window.
# shellcheck shell=bash

# wait_window SECS PID: waits up to SECS for the game's window to be shown
# on $DISPLAY while the process PID runs; sets WID, or leaves it empty.
# xdotool walks the window tree without an X error handler, so a window that
# goes away during the walk ends the search with an error: that is only a
# reason to look again. Of what it finds, only a window still shown counts.
# shellcheck disable=SC2034 # WID is read by the caller
wait_window() {
  local end=$((SECONDS + $1)) pid=$2 id ids
  WID=""
  while ((SECONDS < end)) && kill -0 "$pid" 2>/dev/null; do
    ids=$(timeout 10 xdotool search --onlyvisible --name '^Wingmere-2$' \
      2>/dev/null) || ids=""
    for id in $ids; do
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        WID=$id
        return 0
      fi
    done
    sleep 0.5
  done
  return 0
}

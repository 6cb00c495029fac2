#!/usr/bin/env bash
# A start-up that fails early ends cleanly while the music is still decoding
# on its worker: without a display, and with a picture missing. The music is
# relabelled to 48 kHz so that the worker also resamples it through SDL,
# whose tables go when the audio shuts down. In a sanitizer build, leak
# checks on, nothing may be reported.
# Usage: bash early_exit_test.sh PATH_TO_wingmere2 [PATH_TO_libmsgbox_spy.so]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"
[ -f "$SPY" ] || fail "message box spy not built: $SPY"
SRC=$(dirname "$GAME")

# ogg_set_rate FILE RATE: the file's first page, the Vorbis identification
# header, claims another sampling rate; the page's checksum is put right.
ogg_set_rate() {
  local f=$1 rate=$2 k crc=0 len i
  local -a page
  read -ra page <<<"$(od -An -v -tu1 -N300 "$f" | tr -s ' \n' '  ')"
  [ "${page[*]:0:4}" = "79 103 103 83" ] || fail "$f: no Ogg page"
  len=$((27 + page[26]))
  for ((i = 0; i < page[26]; i++)); do len=$((len + page[27 + i])); done
  # The rate: little-endian at byte 12 of the packet after the segments.
  local at=$((27 + page[26] + 12))
  for ((i = 0; i < 4; i++)); do page[at + i]=$((rate >> (8 * i) & 255)); done
  for ((i = 22; i < 26; i++)); do page[i]=0; done
  # CRC-32 with the polynomial 0x04c11db7, unreflected, as Ogg has it.
  for ((i = 0; i < len; i++)); do
    crc=$((crc ^ (page[i] << 24)))
    for ((k = 0; k < 8; k++)); do
      if ((crc & 0x80000000)); then
        crc=$(((crc << 1 ^ 0x04c11db7) & 0xffffffff))
      else
        crc=$((crc << 1 & 0xffffffff))
      fi
    done
  done
  for ((i = 0; i < 4; i++)); do page[22 + i]=$((crc >> (8 * i) & 255)); done
  local bytes=""
  for ((i = 0; i < len; i++)); do bytes+=$(printf '\\x%02x' "${page[i]}"); done
  printf '%b' "$bytes" | dd of="$f" bs=1 conv=notrunc status=none
}

mkdir "$T/clean"
cp "$GAME" "$T/clean/wingmere2"
cp -r "$SRC/img" "$SRC/snd" "$T/clean/"
MUSIC=$(asset Music)
NET=$(asset Net)
ogg_set_rate "$T/clean/$MUSIC" 48000

# Leak checks on whatever the caller chose; the libraries' own leaks are
# suppressed as in test.sh.
SUPP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$SUPP:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

no_reports() {
  ! grep -qE 'Sanitizer|runtime error:|LeakSanitizer' "$1" ||
    fail "$2: sanitizer report: $(head -c 2000 "$1")"
}

note "no display"
mkdir -m 700 "$T/xdg"
rc=0
(cd / && timeout -k 5 60 env -u DISPLAY -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY \
  XDG_RUNTIME_DIR="$T/xdg" "$T/clean/wingmere2" </dev/null >"$T/out" \
  2>"$T/err") || rc=$?
no_reports "$T/err" "no display"
[ "$rc" = 1 ] || fail "no display: exit code $rc, not 1"
[ "$(wc -l <"$T/err")" = 1 ] || fail "no display: stderr: $(cat "$T/err")"

note "a picture missing"
rm "$T/clean/$NET"
PRELOAD=$(sanitizer_preload)
PRELOAD="${PRELOAD:+$PRELOAD:}$(readlink -f "$SPY")"
rc=0
(cd / && timeout -k 5 60 env LD_PRELOAD="$PRELOAD" \
  WINGMERE_MSGBOX_LOG="$T/boxes" WINGMERE_MSGBOX_ANSWER=ok \
  "$T/clean/wingmere2" </dev/null >"$T/out" 2>"$T/err") || rc=$?
no_reports "$T/err" "a picture missing"
[ "$rc" = 1 ] || fail "a picture missing: exit code $rc, not 1"
tr '\0' '\n' <"$T/boxes" | grep -qxF "$NET" ||
  fail "a picture missing: no box named it"
echo "PASS early exit"

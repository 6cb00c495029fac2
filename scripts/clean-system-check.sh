#!/usr/bin/env bash
# Tries the README's commands on a fresh Debian 12: a minimal root made with
# debootstrap, the project cloned into it, and nothing else installed but
# what the project's own scripts install. Catches whatever our machines have
# by chance and a new player's machine lacks.
#
#   bash scripts/clean-system-check.sh               # every step
#   bash scripts/clean-system-check.sh --step play   # some steps only
#   bash scripts/clean-system-check.sh --keep        # keep the root for a look
#
# Needs root (debootstrap, chroot, mounts). Installs debootstrap, xvfb and
# xdotool on this machine when they are missing. The pristine root is kept in
# WINGMERE_CLEAN_CACHE (default /var/cache/wingmere2-clean) together with the
# packages apt downloaded, and copied afresh for every run; delete the folder to
# start over. The clone is of the checkout's HEAD: uncommitted changes are
# not in it.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${WINGMERE_CLEAN_CACHE:-/var/cache/wingmere2-clean}
suite=bookworm
# Where the project lies inside the root, and the display of the X server
# this machine lends to the root for the steps that show a window.
proj=/root/wingmere2

# ---------------------------------------------------------------------------
# The steps, in the order they run. Each is a function step_NAME that does
# its work inside the root with in_root (or in_root_bg), prints what went
# wrong on stderr and returns non-zero when it fails. To add a step, write
# its function below and add its name here. Every step gets the same root;
# later steps see what earlier ones installed and built.
STEPS=(play web test package)

# play.sh on the bare root: it must install what it needs, build, and open
# the game's window. The window is then closed by holding Escape.
step_play() {
  start_x || return 1
  in_root_bg "cd $proj && exec bash play.sh" "DISPLAY=$DISP"
  local wid
  DISPLAY=$DISP wait_window 1200 "$BG_PID"
  wid=$WID
  if [ -z "$wid" ]; then
    bg_running && echo "no game window within 20 minutes" >&2 ||
      echo "play.sh ended without a game window" >&2
    bg_stop
    return 1
  fi
  echo "the game window is up"
  sleep 2
  bg_running || { echo "the game ended by itself" >&2; bg_wait; return 1; }
  DISPLAY=$DISP timeout 10 xdotool windowfocus --sync "$wid" || true
  DISPLAY=$DISP xdotool keydown Escape || true
  local i
  for ((i = 0; i < 300; i++)); do
    bg_running || break
    sleep 0.1
  done
  DISPLAY=$DISP xdotool keyup Escape 2>/dev/null || true
  if bg_running; then
    echo "the game did not end on Escape" >&2
    bg_stop
    return 1
  fi
  bg_wait
  [ "$BG_RC" = 0 ] || { echo "the game ended with code $BG_RC" >&2; return 1; }
  echo "Escape ended the game with code 0"
}

# web.sh on the root, without serving: it must install Emscripten, build the
# generator natively and the game in WebAssembly, and leave the whole page.
step_web() {
  in_root "cd $proj && bash web.sh --no-serve" || return 1
  local f site=$root$proj/build-web/site
  # All but the page's address and its worker are named by their content.
  for f in index.html sw.js manifest.webmanifest 'bundle.*.js' \
    'wingmere2.*.js' 'wingmere2.*.wasm' 'pictures-help.*.webp' \
    'pictures-play.*.webp' 'snd-Music.*.ogg'; do
    compgen -G "$site/$f" >/dev/null ||
      { echo "web.sh left no $f in build-web/site" >&2; return 1; }
  done
  echo "web.sh built the page"
}

# The README's test command, as a new user runs it. WINGMERE_TEST_PARTS
# picks some of its parts (CI runs the sanitizers on the host instead).
step_test() {
  in_root "cd $proj && bash test.sh ${WINGMERE_TEST_PARTS:-}"
}

# The README's install commands: make the release (release.sh), then install
# its package and start the game as a player would (scripts/check-package.sh).
# Given WINGMERE_RELEASE_DEB, a package of this commit made elsewhere (CI
# makes its release once, on the host), that package is installed instead
# and no release is made here. Given WINGMERE_RELEASE_SUMS, the SHA256SUMS of
# a release of the same commit made elsewhere, the two are compared and the
# result told. A difference is a warning, not a failure: the other machine
# may hold other versions of the compilers and libraries (the same commit
# built twice in one place must match, which tests/release_test.sh checks).
step_package() {
  if [ -n "${WINGMERE_RELEASE_DEB:-}" ]; then
    mkdir -p "$root$proj/dist"
    cp "$WINGMERE_RELEASE_DEB" "$root$proj/dist/" || return 1
    start_x || return 1
    in_root "cd $proj && bash scripts/check-package.sh dist/$(basename "$WINGMERE_RELEASE_DEB")" \
      "DISPLAY=$DISP"
    return
  fi
  in_root "cd $proj && bash release.sh" DEBIAN_FRONTEND=noninteractive ||
    return 1
  local sums=$root$proj/dist/SHA256SUMS
  if [ -n "${WINGMERE_RELEASE_SUMS:-}" ]; then
    if diff "$WINGMERE_RELEASE_SUMS" "$sums" >&2; then
      echo "the release made here has the checksums of $WINGMERE_RELEASE_SUMS"
    else
      echo "WARNING: the release made here differs from" \
        "$WINGMERE_RELEASE_SUMS (other package versions?)" >&2
    fi
  fi
  start_x || return 1
  in_root "cd $proj && bash scripts/check-package.sh dist/wingmere2_*.deb" \
    "DISPLAY=$DISP"
}

# ---------------------------------------------------------------------------
# Plumbing.

usage() {
  echo "usage: $0 [--step NAME]... [--keep]   (steps: ${STEPS[*]})" >&2
  exit 2
}

chosen=()
keep=0
while [ $# -gt 0 ]; do
  case $1 in
  --step)
    [ $# -ge 2 ] || usage
    declare -F "step_$2" >/dev/null || usage
    chosen+=("$2")
    shift 2 ;;
  --keep) keep=1; shift ;;
  *) usage ;;
  esac
done
[ ${#chosen[@]} -gt 0 ] || chosen=("${STEPS[@]}")

if [ "$(id -u)" -ne 0 ]; then
  echo "$0 needs root: debootstrap, chroot and mounts" >&2
  exit 2
fi

host_tools() {
  local need=() p
  for p in debootstrap xvfb x11-utils xdotool git; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' ||
      need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends "${need[@]}"
}

# The Debian mirror this machine's apt uses.
mirror() {
  local m=""
  [ -f /etc/apt/sources.list.d/debian.sources ] &&
    m=$(awk '/^URIs:/ && $2 !~ /security/ {print $2; exit}' \
      /etc/apt/sources.list.d/debian.sources)
  [ -n "$m" ] || m=$(awk '/^deb / && $3 == "'$suite'" {print $2; exit}' \
    /etc/apt/sources.list 2>/dev/null || true)
  echo "${m:-http://deb.debian.org/debian}"
}

# The pristine root, made once. A half-made one (an interrupted run) never
# counts: it becomes the cache only when debootstrap has finished.
pristine() {
  local dir=$cache/$suite
  mkdir -p "$cache"
  exec 9>"$cache/lock"
  flock 9
  if [ ! -f "$dir/.complete" ]; then
    local m
    m=$(mirror)
    echo "== making a minimal Debian root from $m (once; kept in $dir)"
    rm -rf "$dir.new" "$dir"
    debootstrap --variant=minbase "$suite" "$dir.new" "$m" \
      >"$cache/debootstrap.log" 2>&1 || {
      tail -20 "$cache/debootstrap.log" >&2
      echo "debootstrap failed" >&2
      exit 1
    }
    # What a freshly installed system has besides: the updates and security
    # suites, and a hosts file.
    local sec=${m%/debian}/debian-security
    [ "$m" = "${m%/debian}" ] && sec=http://deb.debian.org/debian-security
    cat >"$dir.new/etc/apt/sources.list" <<EOF
deb $m $suite main
deb $m $suite-updates main
deb $sec $suite-security main
EOF
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost\n' >"$dir.new/etc/hosts"
    chroot "$dir.new" apt-get clean
    touch "$dir.new/.complete"
    mv "$dir.new" "$dir"
  fi
  flock -u 9
}

work=""
mounts=()
XPID=""
BG_PID=""
BG_RC=""

cleanup() {
  set +e
  [ -n "$BG_PID" ] && bg_stop
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null
  # Keep what apt downloaded for the next run.
  [ -n "$work" ] && [ -d "$work/root/var/cache/apt/archives" ] &&
    cp -nl "$work/root/var/cache/apt/archives/"*.deb "$cache/archives/" \
      2>/dev/null
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}"
  done
  if [ -n "$work" ]; then
    if [ "$keep" = 1 ]; then
      echo "root kept in $work/root" >&2
    else
      rm -rf --one-file-system "$work"
    fi
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in() { # mount_in TARGET MOUNT-ARGS...
  local target=$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounts+=("$target")
}

setup_root() {
  work=$(mktemp -d /var/tmp/wingmere2-clean.XXXXXX)
  root=$work/root
  cp -a "$cache/$suite" "$root"
  rm -f "$root/.complete"
  chmod 1777 "$root/tmp"
  mount_in "$root/proc" -t proc proc
  mount_in "$root/sys" --rbind /sys
  mount --make-rslave "$root/sys"
  mount_in "$root/dev" --rbind /dev
  mount --make-rslave "$root/dev"
  # Packages downloaded by earlier runs are lent to apt inside the root
  # (hard links: apt never writes into a finished package file); what gets
  # installed is still decided there.
  mkdir -p "$cache/archives"
  cp -al "$cache/archives/." "$root/var/cache/apt/archives/"
  # A machine on this network trusts the certificates its administrators
  # added (a proxy that inspects TLS, say); without them npm cannot reach its
  # registry. They go where Debian's ca-certificates takes local ones from
  # when a package installs it, as on any machine set up for this network.
  if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt \
      "$root/usr/local/share/ca-certificates/"
  fi
  [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ] &&
    echo "note: uncommitted changes are not part of the check" >&2
  git clone -q "$repo" "$root$proj"
}

# in_root COMMAND [VAR=VALUE...]: runs COMMAND with bash inside the root as
# a login of root would, with no input.
in_root() {
  local cmd=$1
  shift
  chroot "$root" /usr/bin/env -i "${root_env[@]}" "$@" bash -c "$cmd" \
    </dev/null
}
root_env=(HOME=/root LANG=C.UTF-8 TERM=dumb
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ -n "${CI:-}" ] && root_env+=("CI=$CI")

# The same in the background, in a process group of its own (BG_PID).
in_root_bg() {
  local cmd=$1
  shift
  setsid chroot "$root" /usr/bin/env -i "${root_env[@]}" "$@" \
    bash -c "$cmd" </dev/null &
  BG_PID=$!
  BG_RC=""
}
bg_running() { [ -n "$BG_PID" ] && kill -0 "$BG_PID" 2>/dev/null; }
bg_wait() {
  BG_RC=0
  wait "$BG_PID" || BG_RC=$?
  BG_PID=""
}
bg_stop() {
  kill -- -"$BG_PID" 2>/dev/null
  sleep 1
  kill -9 -- -"$BG_PID" 2>/dev/null
  wait "$BG_PID" 2>/dev/null
  BG_PID=""
}

# An X server on this machine for the root, reached from inside through its
# abstract socket; its fonts are this machine's, as a player's desktop's
# would be.
start_x() {
  [ -n "$XPID" ] && return 0
  local n
  for ((n = 90; n < 190; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  DISP=:$n
  # -noreset: a server whose last client left resets itself and turns away
  # whoever connects meanwhile; the window searches come and go while the
  # game is connecting.
  Xvfb "$DISP" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  XPID=$!
  # Ready once a client can talk to it; a server that died or never came
  # says why.
  local end=$((SECONDS + 30))
  until DISPLAY=$DISP xdpyinfo >/dev/null 2>&1; do
    if ! kill -0 "$XPID" 2>/dev/null || ((SECONDS >= end)); then
      echo "the X server $DISP did not start:" >&2
      cat "$work/xvfb.log" >&2
      kill "$XPID" 2>/dev/null
      XPID=""
      return 1
    fi
    sleep 0.1
  done
}

# shellcheck source=scripts/wait-window.sh
source "$repo/scripts/wait-window.sh"
host_tools
pristine
setup_root
failed=()
for s in "${chosen[@]}"; do
  echo "== step $s"
  t0=$SECONDS
  if "step_$s" >"$work/$s.log" 2>&1; then
    echo "PASS $s ($((SECONDS - t0)) s)"
  else
    # Enough of the end to hold a failed test's whole output (the game's
    # stderr, the window manager's log, the window tree).
    echo "FAIL $s ($((SECONDS - t0)) s); the end of its output:" >&2
    tail -400 "$work/$s.log" >&2
    failed+=("$s")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "clean-system check FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "clean-system check passed: ${chosen[*]}"

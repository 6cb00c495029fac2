#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
#   bash scripts/deps.sh              # build and play
#   bash scripts/deps.sh --test       # and run the tests
#   bash scripts/deps.sh --fuzz       # and fuzz the loaders (tests/fuzz/run.sh)
#   bash scripts/deps.sh --web        # and build the web page (web.sh)
#   bash scripts/deps.sh --web-test   # and play it in Chromium, Firefox and
#                                     # WebKitGTK (tests/web)
#   bash scripts/deps.sh --package    # and build the Debian package
#   bash scripts/deps.sh --release    # and make the release (release.sh)
#   bash scripts/deps.sh --windows    # and cross-build the Windows libraries
#                                     # (scripts/windows/libs.sh)
# Root runs apt-get directly; anyone else through sudo.
set -euo pipefail
# xfonts-base: SDL's message boxes on X draw with the server's core fonts;
# without a font of the size they ask for, no box appears at all.
# gettext and python3: the languages' catalogues compiled into the game,
# the menu entry and the metadata translated, Serbian's Latin letters made
# from its Cyrillic (gettext's msgfilter and recode-sr-latin).
pkgs=(build-essential cmake pkg-config libsdl2-dev libpng-dev libvorbis-dev
      libcairo2-dev xfonts-base gettext python3)
# Debian's MinGW-w64 cross compilers (the posix flavour: std::thread);
# dpkg-dev unpacks Debian's source packages and debian-keyring lets it check
# who signed them.
windows=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
         binutils-mingw-w64-x86-64 dpkg-dev debian-keyring xz-utils)
# The web build needs programs rather than packages: one already on the
# PATH counts (node and npm may come from elsewhere than Debian).
web=()
case "${1:-}" in
--test)
  pkgs+=(googletest libgtest-dev xvfb xauth xdotool x11-utils imagemagick
         clang-format)
  # The menu entry and metadata checks, the package, full screen under a WM;
  # the docs' check (python3).
  # iso-codes: the catalogues' check knows the real language codes;
  # i18nspector and translate-toolkit (pofilter): the ecosystem's own
  # checkers of PO files, run by that check on every catalogue.
  pkgs+=(desktop-file-utils appstream dpkg-dev file lintian openbox python3
         iso-codes i18nspector translate-toolkit) ;;
--fuzz)
  pkgs+=(clang libclang-rt-14-dev) ;;
--web)
  web=(emcc:emscripten python3:python3 cwebp:webp esbuild:esbuild) ;;
--web-test)
  # locales: the tests make WebKitGTK a locale of its own (localedef) to set
  # its browser's language.
  pkgs+=(locales)
  # WebKitWebDriver drives WebKitGTK's MiniBrowser, which needs an X server.
  web=(emcc:emscripten python3:python3 cwebp:webp esbuild:esbuild
       chromium:chromium node:nodejs npm:npm firefox-esr:firefox-esr
       WebKitWebDriver:webkit2gtk-driver Xvfb:xvfb) ;;
--package)
  # scripts/make-deb.sh reads the dependencies with dpkg-shlibdeps.
  pkgs+=(dpkg-dev file) ;;
--release)
  # The package and its checker, the web page, the archives (unzip: the
  # release test unpacks the web archive as a host would).
  pkgs+=(dpkg-dev file lintian git zip unzip)
  web=(emcc:emscripten python3:python3 esbuild:esbuild) ;;
--windows)
  pkgs+=("${windows[@]}") ;;
--windows-test)
  # Debian's 64-bit Wine in a private X server.
  pkgs+=("${windows[@]}" wine wine64 xvfb xauth) ;;
"") ;;
*) echo "usage: $0 [--test|--fuzz|--web|--web-test|--package|--release|--windows|--windows-test]" >&2; exit 2 ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' ||
    missing+=("$p")
done
for w in "${web[@]}"; do
  command -v "${w%%:*}" >/dev/null || missing+=("${w#*:}")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

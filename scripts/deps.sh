#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# Root runs apt-get directly; anyone else through sudo.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libpng-dev libvorbis-dev
      libcairo2-dev)
if [ "${1:-}" = "--test" ]; then
  pkgs+=(googletest libgtest-dev xvfb xauth xdotool x11-utils imagemagick
         clang libclang-rt-14-dev)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' ||
    missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

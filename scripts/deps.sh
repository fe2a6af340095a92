#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need. Safe to run again:
# it asks apt only for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git mold
  libbullet-dev
  libsdl2-dev libepoxy-dev libegl-dev libgl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  xvfb xauth
  libimgui-dev libstb-dev libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core
  libpugixml-dev libexpat1-dev libcurl4-openssl-dev ca-certificates libcpp-httplib-dev libssl-dev libsqlite3-dev libglm-dev
  libfmt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  locales-all
  # the browser version: its toolchain, the sources' fetch and SQLite's own build, the headless
  # browser and the DevTools client of its test
  emscripten tcl gzip debian-archive-keyring chromium python3-websocket
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

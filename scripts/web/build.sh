#!/usr/bin/env bash
# Builds the browser version of the game into build/web/app (index.html, game.js, game.wasm,
# game.data and their gzip copies): the libraries first (once, see build-deps.sh), then the game
# from the same sources as the desktop build.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${SD_JOBS:-$(nproc)}
SD_JOBS=$jobs scripts/web/build-deps.sh
# The machine's node may not be Debian's; Emscripten's optimiser needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target stuntdrive

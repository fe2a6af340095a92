#!/usr/bin/env bash
# Fetches Debian's source packages of the libraries the browser build compiles for WebAssembly,
# once, into build/web-deps/src/NAME (NAME as in the list below). Uses a sources list of its own
# beside the archive this machine already uses; the system's apt lists are never touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deps=${SD_WEB_DEPS:-$root/build/web-deps}
mkdir -p "$deps/src" "$deps/apt/lists/partial" "$deps/download"

# Debian source package of each library.
PACKAGES=(bullet libsdl2 sqlite3 expat pugixml fmtlib imgui zlib)

missing=()
for p in "${PACKAGES[@]}"; do
  [ -f "$deps/src/$p/.fetched" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

uri=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
uri=${uri:-http://deb.debian.org/debian}
list="$deps/apt/sources.list"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri bookworm main" >"$list"
apt_options=(-o "Dir::Etc::SourceList=$list" -o Dir::Etc::SourceParts=/dev/null
             -o "Dir::State::Lists=$deps/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
             -o APT::Sandbox::User=root)
if [ ! -f "$deps/apt/.updated" ]; then
  apt-get "${apt_options[@]}" update -qq
  touch "$deps/apt/.updated"
fi

for p in "${missing[@]}"; do
  echo "web deps: fetching the sources of $p"
  work="$deps/download/$p"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "$p" >/dev/null)
  # The upstream tarball only: Debian's patches are packaging matters the game does not need.
  orig=$(ls "$work"/*.orig.tar.* | head -n 1)
  rm -rf "$deps/src/$p" && mkdir -p "$deps/src/$p"
  tar -xf "$orig" -C "$deps/src/$p" --strip-components=1
  touch "$deps/src/$p/.fetched"
  rm -rf "$work"
done

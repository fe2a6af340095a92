#!/usr/bin/env bash
# Builds for WebAssembly, from Debian's sources (fetch-sources.sh), the libraries the browser
# build of the game links: Bullet (collision, dynamics, linear maths), SDL2 (its Emscripten back
# end), SQLite, expat, pugixml, libfmt, Dear ImGui and zlib. Only the parts the game links, at
# -O2, no tests, tools or demos. Each library is installed into build/web-deps/prefix and leaves a
# stamp there: a library whose stamp matches its sources and flags is not built again.
# stb's and GLM's headers are taken as the machine has them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deps=${SD_WEB_DEPS:-$root/build/web-deps}
prefix=$deps/prefix
jobs=${SD_JOBS:-$(nproc)}
"$root/scripts/web/fetch-sources.sh"

# The machine's node may not be Debian's; Emscripten's optimiser needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs
export EMCC_SKIP_SANITY_CHECK=1
flags="-O2"
mkdir -p "$prefix/include" "$prefix/lib" "$deps/obj" "$deps/stamps"

# Skips a library whose stamp says it was built from these sources with these flags.
# $1: library, rest: the recipe's own description (a change rebuilds).
toolchain=$(emcc --version 2>/dev/null | sed -n 1p)
is_built() {
  local want="$*|$flags|$toolchain"
  [ -f "$deps/stamps/$1" ] && [ "$(cat "$deps/stamps/$1")" = "$want" ] && [ -z "${SD_WEB_DEPS_REBUILD:-}" ]
}
stamp() { echo "$*|$flags|$toolchain" >"$deps/stamps/$1"; }

# Compiles the given sources ($3...) into lib$1.a with the compiler $2 and the flags in $extra.
archive() {
  local name=$1 cc=$2; shift 2
  local out="$deps/obj/$name"
  rm -rf "$out" && mkdir -p "$out"
  local pids=() objs=() i=0
  local src
  for src in "$@"; do
    local obj="$out/$i-$(basename "$src").o"; i=$((i + 1))
    objs+=("$obj")
    # shellcheck disable=SC2086
    $cc $flags $extra -c "$src" -o "$obj" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  done
  for p in "${pids[@]}"; do wait "$p"; done
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}

src=$deps/src
step() { echo "web deps: building $1 for WebAssembly"; }

if ! is_built zlib v1; then
  step zlib
  extra="-I$src/zlib -DHAVE_UNISTD_H -DHAVE_STDARG_H"
  archive z emcc "$src"/zlib/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$src"/zlib/{zlib.h,zconf.h} "$prefix/include/"
  stamp zlib v1
fi

if ! is_built bullet v2; then
  step Bullet
  extra="-I$src/bullet/src -DBT_NO_PROFILE=1 -Wno-everything"
  archive BulletCollision em++ "$src/bullet/src/btBulletCollisionAll.cpp"
  archive BulletDynamics em++ "$src/bullet/src/btBulletDynamicsAll.cpp"
  archive LinearMath em++ "$src/bullet/src/btLinearMathAll.cpp"
  rm -rf "$prefix/include/bullet" && mkdir -p "$prefix/include/bullet"
  (cd "$src/bullet/src" && find LinearMath BulletCollision BulletDynamics -name '*.h' -print0 |
     xargs -0 cp --parents -t "$prefix/include/bullet" && cp btBulletCollisionCommon.h btBulletDynamicsCommon.h "$prefix/include/bullet/")
  stamp bullet v2
fi

if ! is_built pugixml v1; then
  step pugixml
  extra=""
  archive pugixml em++ "$src/pugixml/src/pugixml.cpp"
  cp "$src"/pugixml/src/{pugixml.hpp,pugiconfig.hpp} "$prefix/include/"
  stamp pugixml v1
fi

if ! is_built fmt v1; then
  step libfmt
  extra="-I$src/fmtlib/include"
  archive fmt em++ "$src/fmtlib/src/format.cc" "$src/fmtlib/src/os.cc"
  rm -rf "$prefix/include/fmt" && cp -r "$src/fmtlib/include/fmt" "$prefix/include/"
  stamp fmt v1
fi

if ! is_built imgui v1; then
  step "Dear ImGui"
  extra="-I$src/imgui"
  archive imgui em++ "$src"/imgui/{imgui,imgui_draw,imgui_tables,imgui_widgets}.cpp
  rm -rf "$prefix/include/imgui" && mkdir -p "$prefix/include/imgui"
  cp "$src"/imgui/{imgui.h,imgui_internal.h,imconfig.h,imstb_rectpack.h,imstb_textedit.h,imstb_truetype.h} "$prefix/include/imgui/"
  stamp imgui v1
fi

if ! is_built expat v2; then
  step expat
  # The configuration expat's own build would write for this platform.
  mkdir -p "$deps/obj/expat-config"
  cat >"$deps/obj/expat-config/expat_config.h" <<'CONFIG'
#define BYTEORDER 1234
#define HAVE_MEMORY_H 1
#define HAVE_STDINT_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_UNISTD_H 1
#define XML_CONTEXT_BYTES 1024
#define XML_DTD 1
#define XML_GE 1
#define XML_NS 1
#define XML_DEV_URANDOM 1
CONFIG
  extra="-I$deps/obj/expat-config -I$src/expat/expat/lib -DHAVE_EXPAT_CONFIG_H"
  archive expat emcc "$src"/expat/expat/lib/{xmlparse,xmlrole,xmltok}.c
  cp "$src"/expat/expat/lib/{expat.h,expat_external.h} "$prefix/include/"
  stamp expat v2
fi

if ! is_built sqlite v1; then
  step SQLite
  # The single-file form of the library is made from the source tree by its own build (a host C
  # compiler and tclsh), then compiled once. No threads, no extension loading.
  amal="$deps/obj/sqlite-amalgamation"
  if [ ! -f "$amal/sqlite3.c" ]; then
    rm -rf "$amal" && mkdir -p "$amal"
    (cd "$amal" && "$src/sqlite3/configure" --disable-tcl --disable-readline >/dev/null && make -s sqlite3.c >/dev/null)
  fi
  extra="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED"
  archive sqlite3 emcc "$amal/sqlite3.c"
  cp "$amal/sqlite3.h" "$prefix/include/"
  stamp sqlite v1
fi

if ! is_built sdl2 v1; then
  step SDL2
  b="$deps/obj/sdl2-build"
  rm -rf "$b"
  emcmake cmake -S "$src/libsdl2" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HAPTIC=OFF \
    -DSDL_LOCALE=OFF -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL2_DISABLE_SDL2MAIN=ON \
    >"$b.log" 2>&1 || { cat "$b.log"; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 || { cat "$b.log"; exit 1; }
  cmake --install "$b" >/dev/null
  rm -rf "$b"
  stamp sdl2 v1
fi

if ! is_built headers v2; then
  step "the header-only parts (stb, GLM, libcurl's declarations)"
  # As the machine has them: the browser build includes the same headers the desktop one does.
  # libcurl's declarations serve the browser's own transfer functions, which speak its interface.
  rm -rf "$prefix/include/stb" "$prefix/include/glm" "$prefix/include/curl"
  cp -r /usr/include/stb /usr/include/glm "$prefix/include/"
  curl_headers=$(dirname "$(find /usr/include -name curl.h -path '*/curl/*' | head -n 1)")
  cp -r "$curl_headers" "$prefix/include/curl"
  # Emscripten's C++ library of this release keeps the coroutine support under its early name;
  # the compiler speaks C++20's, and finds the same types under <coroutine>'s names here.
  cat >"$prefix/include/coroutine" <<'COROUTINE'
#pragma once
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
COROUTINE
  mkdir -p "$deps/obj/stb-src"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n' >"$deps/obj/stb-src/stb_image.c"
  extra="-I$prefix/include/stb"
  archive stb emcc "$deps/obj/stb-src/stb_image.c"
  stamp headers v2
fi

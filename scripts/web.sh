#!/usr/bin/env bash
# The browser build: installs what it needs (Debian's emscripten and chromium, the dependency sources
# through apt-get source), builds Bullet, Recast/Detour, SQLite and SDL2 with emcc into a cache outside
# the repository (kept per version), builds the game with the `web` preset and serves the page on
# 127.0.0.1, printing its address.
#
#   scripts/web.sh [--build-only] [--port N]
#   scripts/web.sh --test [--native BINARY] [--shots DIR]   # the page tests in headless Chromium
#
# RECESS_WEB_CACHE names the cache (default: ${XDG_CACHE_HOME:-~/.cache}/recess-web); the page tests'
# browser driver (puppeteer-core, from npm) is kept there too.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=1
test=0
port=8022
test_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --test) test=1; serve=0 ;;
    --port) port=$2; shift ;;
    --native | --shots | --levels) test_args+=("$1" "$2"); shift ;;
    *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

./scripts/install-deps.sh --web

# Debian's emscripten keeps its node modules where a node from elsewhere does not look.
export NODE_PATH=/usr/share/nodejs
export CCACHE_COMPILERCHECK=content
cache=${RECESS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/recess-web}
jobs=${RECESS_WEB_JOBS:-4}
puppeteer_version=24.43.1

source_version() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }
emcc_version=$(emcc -dumpversion)
# Bump the recipe number when the way the libraries are built changes.
recipe=2
key="emcc${emcc_version}-r${recipe}"
for pkg in bullet recastnavigation sqlite3 libsdl2; do key="$key-$pkg$(source_version "$pkg")"; done
key=$(printf '%s' "$key" | tr -c 'A-Za-z0-9.+\n-' '_')
deps="$cache/deps-$key"

# One library from its Debian source, built with emcc through CMake and installed into the prefix.
cmake_library() {
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >"$work/$name.log" 2>&1
  cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1
}

build_dependencies() {
  [ -f "$deps/.complete" ] && return
  work="$cache/work-$key"
  rm -rf "$work" "$deps"
  mkdir -p "$work/src" "$deps/include" "$deps/lib"
  echo "web.sh: building the browser libraries into $deps (logs in $work)"
  (cd "$work/src" && apt-get source -qq bullet recastnavigation sqlite3 libsdl2 >"$work/sources.log" 2>&1)
  local bullet recast sqlite sdl
  bullet=$(echo "$work"/src/bullet-*/)
  recast=$(echo "$work"/src/recastnavigation-*/)
  sqlite=$(echo "$work"/src/sqlite3-*/)
  sdl=$(echo "$work"/src/libsdl2-*/)

  # Bullet: only the three libraries the engine links.
  emcmake cmake -S "$bullet" -B "$work/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_GLUT=OFF -DENABLE_VHACD=OFF \
    -DINSTALL_LIBS=ON >"$work/bullet.log" 2>&1
  cmake --build "$work/bullet" -j"$jobs" --target LinearMath BulletCollision BulletDynamics >>"$work/bullet.log" 2>&1
  mkdir -p "$deps/include/bullet"
  (cd "$bullet/src" && find . -name '*.h' -exec install -D -m 644 {} "$deps/include/bullet/{}" \;)
  find "$work/bullet" -name 'lib*.a' -exec cp {} "$deps/lib/" \;

  cmake_library recast "$recast" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
  cmake_library sdl "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

  # SQLite: the amalgamation is made by the host's tools, then compiled with emcc: one thread, and no
  # fsync (the page's files live in memory and reach IndexedDB through the page's copies; emscripten's
  # fsync would suspend the program in the middle of a commit).
  mkdir -p "$work/sqlite"
  (cd "$work/sqlite" && "$sqlite/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1 &&
    ccache emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -DSQLITE_NO_SYNC -c sqlite3.c -o sqlite3.o &&
    emar rcs "$deps/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$deps/include/")

  # Header-only libraries come from the system.
  for dir in fmt spdlog glm nlohmann CLI stb; do ln -sfn "/usr/include/$dir" "$deps/include/$dir"; done
  rm -rf "$work"
  touch "$deps/.complete"
}

# One build of the libraries at a time: runs that share the cache (a CI run beside a developer's) wait
# for the one building them.
mkdir -p "$cache"
locked() {
  (
    flock -w 3600 9 || { echo "web.sh: $cache stayed locked for an hour" >&2; exit 1; }
    "$@"
  ) 9>"$cache/.lock"
}
if [ ! -f "$deps/.complete" ]; then
  locked build_dependencies
fi

export RECESS_WEB_DEPS=$deps
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"

# The page tests' browser driver, from npm into the cache.
fetch_driver() {
  [ -f "$driver/.complete" ] && return
  rm -rf "$driver"
  mkdir -p "$driver"
  npm install --prefix "$driver" --no-audit --no-fund --silent "puppeteer-core@$puppeteer_version"
  touch "$driver/.complete"
}

page="$root/build/web/page"
if [ "$test" -eq 1 ]; then
  driver="$cache/node-puppeteer-core-$puppeteer_version"
  if [ ! -f "$driver/.complete" ]; then
    locked fetch_driver
  fi
  RECESS_NODE_MODULES="$driver/node_modules" exec timeout 420 node "$root/web/tests/page_test.mjs" "$page" "${test_args[@]}"
fi
if [ "$serve" -eq 0 ]; then
  echo "web.sh: the page is in $page"
  exit 0
fi
echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"

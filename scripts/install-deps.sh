#!/usr/bin/env bash
# Installs everything Recess needs to build, test and run on Debian 12. Safe to run again.
# With --web it also installs the browser build's tools (scripts/web.sh) and makes the dependency
# sources reachable through apt-get source.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config git lld
  clang libclang-rt-14-dev clang-format clang-tidy
  libsdl2-dev libepoxy-dev libgl1-mesa-dri
  libbullet-dev librecast-dev
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  libstb-dev fonts-dejavu-core
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libssl-dev
  libglm-dev libfmt-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth sqlite3 time ccache python3
)
web=0
if [ "${1:-}" = "--web" ]; then
  web=1
  # ffmpeg makes the page tests' video clip.
  packages+=(emscripten chromium dpkg-dev tcl8.6 ccache ffmpeg)
  # npm fetches the browser driver of the page tests; a node from elsewhere brings its own npm.
  command -v npm >/dev/null || packages+=(npm)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# The browser build compiles Debian's own sources of its libraries: add a source entry for the archive
# this machine already uses when there is none.
if [ "$web" -eq 1 ] && [ -z "$(apt-cache showsrc bullet 2>/dev/null | head -1)" ]; then
  uri=$(sed -n 's/^URIs: *\([^ ]*debian\/*\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
  [ -n "$uri" ] || uri=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*debian\/*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -1)
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "install-deps: adding the source entry ${uri:-http://deb.debian.org/debian} $codename"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${uri:-http://deb.debian.org/debian}" "$codename" "$codename" |
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/recess-web-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

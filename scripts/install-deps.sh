#!/usr/bin/env bash
# Installs everything Recess needs to build, test and run on Debian 12. Safe to run again.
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

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is already installed"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

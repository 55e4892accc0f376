#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those that are missing:
# clang with its sanitizer and libFuzzer runtimes (libclang-rt) and the symbolizer that names
# the lines of their reports (llvm) are for the sanitizer stage with the fuzz targets;
# clang-format-14 is the tree's format check (tools/check-format.sh).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache git ca-certificates
  clang libclang-rt-14-dev llvm clang-format-14
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libegl1
  libcairo2-dev libpixman-1-dev libpng-dev zlib1g-dev libjpeg-dev libfreetype-dev libharfbuzz-dev
  libopenal-dev libvorbis-dev libvpx-dev libwebm-dev
  libluajit-5.1-dev libmbedtls-dev libpcre3-dev libpugixml-dev rapidjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev xvfb xauth
  fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

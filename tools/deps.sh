#!/bin/bash
# deps.sh [build|run|fuzz|valgrind|bench]: installs the Debian packages the project needs, when missing.
set -eu
kind=${1:-build}
pkgs="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      libx11-dev libxext-dev libxxf86vm-dev libxtst-dev libxfixes-dev libgl-dev libgl1-mesa-dri libglx-mesa0
      libpng-dev libasound2-dev libmpeg2-4-dev mjpegtools x11-utils x11-xserver-utils xserver-xorg-core xserver-xorg-video-dummy"
case "$kind" in
    fuzz) pkgs="$pkgs clang libclang-rt-dev" ;;
    valgrind) pkgs="$pkgs valgrind" ;;
    bench) pkgs="$pkgs python3" ;;
esac
missing=""
for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing" >&2
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing

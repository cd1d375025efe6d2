#!/usr/bin/env bash
# Builds Velmora, installs it into dist/velmora and starts it on the shipped content.
source "$(dirname "$0")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"

build build-run -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF
cmake --install "$ROOT/build-run" > /dev/null

# The program finds prog.ini in its working directory and the rest from there.
cd "$ROOT/dist/velmora/programma"
exec ./velmora

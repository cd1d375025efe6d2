#!/usr/bin/env bash
# Builds Velmora and runs every test: once as built, once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then builds the Debian package and checks it; then the Windows stage.
# Safe to run again.
source "$(dirname "$0")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

build build
(cd "$ROOT/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)

build build-asan -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_BENCH=OFF
(cd "$ROOT/build-asan" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j2)

# The Debian package: built, its layout and metadata checked, installed into a temporary root.
bash "$ROOT/tools/package.sh"

# Windows: the cross build and its tests under Wine, the installer installed and removed
# (tools/test-windows.sh; it says so in one line when the Qt for Windows or its tools are missing).
bash "$ROOT/tools/test-windows.sh"

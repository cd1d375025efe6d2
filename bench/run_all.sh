#!/usr/bin/env bash
# Every figure of the README's Performance section, in one run on one machine.
#   bash bench/run_all.sh [BUILD_DIR]      (default: build; build it with the benchmarks first)
# Needs xvfb (xvfb-run), valgrind, strace and time (Debian packages of those names).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export BUILD="$build"
# The sample profiles are written by the program's writer, which syncs each file to the disk:
# thousands of them take minutes on a disk and nothing in memory. Every floor reads the same
# files as what it is compared with, so where they lie does not favour either.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

echo "### group verification"
"$build/bench/bench_verifica" 10000
echo
echo "### velmora-report against a read loop"
CALLGRIND=${CALLGRIND:-1} bash bench/bench_report.sh 10000 100000
echo
echo "### folder of 100,000 profiles in the chooser"
"$build/bench/bench_filelist" 100000
echo
echo "### verification on screen"
"$build/bench/bench_verifica_gui" 10000
echo
echo "### start-up, offscreen"
"$build/bench/bench_startup" 21
echo
echo "### start-up, under Xvfb"
bash bench/startup_xvfb.sh "$build" 21
echo
echo "### start-up, instructions (callgrind) under Xvfb"
bash bench/startup_callgrind.sh "$build"

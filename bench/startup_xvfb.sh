#!/bin/sh
# The start-up benchmark under a real X server (Xvfb), as on a teacher's computer: the desktop's
# fonts and icon theme and the painting through the X server take part, which offscreen leaves
# out. Run from the repository's top folder.
#   bench/startup_xvfb.sh [BUILD_DIR] [RUNS]     (default: build, 21)
set -e
build=${1:-build}
runs=${2:-21}
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "startup_xvfb.sh: xvfb-run is missing (Debian: apt-get install xvfb)" >&2
    exit 2
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$build/bench/bench_startup" "$runs"

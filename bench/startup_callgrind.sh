#!/usr/bin/env bash
# The start-up counted in instructions (callgrind, user space), which a shared machine does not
# blur as it blurs times: the program to the first painted frame of its start screen against the
# bare Qt Widgets program, both under the same Xvfb server. Two counts each: to the first frame
# (the probe dumps callgrind's count once the frame is painted), and the whole process, teardown
# and what waits for the first frame included. A third run is the bare program painting the start
# screen's look (its picture stretched, its captions in its faces) with Qt alone, to tell what
# that look costs in Qt from the program's own work.
#   bash bench/startup_callgrind.sh [BUILD_DIR] [BARE_WIDGETS]
# BARE_WIDGETS: the bare program's widget count; by default as many as the program holds at
# its first frame (as bench_startup does).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bare_widgets=${2:-}
if ! command -v valgrind > /dev/null 2>&1; then
    echo "startup_callgrind.sh: valgrind is missing, no instruction count (Debian: apt-get install valgrind)"
    exit 0
fi
if ! command -v xvfb-run > /dev/null 2>&1; then
    echo "startup_callgrind.sh: xvfb-run is missing, no instruction count (Debian: apt-get install xvfb)"
    exit 0
fi
velmora="$(realpath "$build/bench/startup_velmora")"
bare="$(realpath "$build/bench/startup_bare")"

# The installation bench_startup makes: the catalogue and the area files in programma/, the rest above.
install="$(mktemp -d)"
trap 'rm -rf "$install"' EXIT
mkdir "$install/programma"
cp content/prog.ini content/area*.ini "$install/programma/"
cp content/profili.ini content/help.bmp "$install/"
picture="$(realpath content/pictures/titolo.bmp)"

# One X server for the three runs; each prints its two instruction counts and the widget count.
cat > "$install/count.sh" << 'EOF'
#!/bin/sh
# $1: the program, then its arguments; prints "first_frame whole widgets".
out="$(mktemp)"
line=$(valgrind --tool=callgrind --callgrind-out-file="$out" "$@" 2> /dev/null)
first=$(awk '/^summary:/ { print $2 }' "$out.1" 2> /dev/null)
rest=$(awk '/^summary:/ { print $2 }' "$out")
rm -f "$out" "$out.1"
widgets=$(echo "$line" | tr ' ' '\n' | sed -n 's/^widgets=//p')
# Without the dump (a build with no valgrind header) only the whole process is known.
echo "${first:-0} $((${first:-0} + rest)) ${widgets:-0}"
EOF
cat > "$install/runs.sh" << 'EOF'
#!/bin/sh
set -e
cd "$1/programma"
v=$(sh "$1/count.sh" "$2")
n=${4:-$(echo "$v" | cut -d' ' -f3)}
b=$(sh "$1/count.sh" "$3" "$n")
l=$(sh "$1/count.sh" "$3" "$n" "$5")
echo "$v $b $l $n"
EOF
set -- $(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    sh "$install/runs.sh" "$install" "$velmora" "$bare" "$bare_widgets" "$picture")
v_first=$1 v_whole=$2 v_widgets=$3 b_first=$4 b_whole=$5 l_first=$7 l_whole=$8 n=${10}
if [ -z "$l_whole" ] || [ "$v_whole" = 0 ] || [ "$b_whole" = 0 ] || [ "$l_whole" = 0 ]; then
    echo "startup_callgrind.sh: a run under callgrind gave no count" >&2
    exit 1
fi
awk -v vf="$v_first" -v vw="$v_whole" -v bf="$b_first" -v bw="$b_whole" -v lf="$l_first" -v lw="$l_whole" \
    -v vn="$v_widgets" -v n="$n" 'BEGIN {
    if (vf > 0 && bf > 0 && lf > 0) {
        printf "velmora:          %6.1f M instructions to the first frame, %6.1f M whole process (%d widgets)\n", vf / 1e6, vw / 1e6, vn
        printf "bare:             %6.1f M instructions to the first frame, %6.1f M whole process (%d widgets)\n", bf / 1e6, bw / 1e6, n
        printf "bare, start look: %6.1f M instructions to the first frame, %6.1f M whole process (%d widgets)\n", lf / 1e6, lw / 1e6, n
        printf "instruction ratio = %.2f (first frame), %.2f (whole process)\n", vf / bf, vw / bw
        printf "against the bare program with the start look = %.2f (first frame), %.2f (whole process)\n", vf / lf, vw / lw
    } else {
        printf "velmora:          %6.1f M instructions, whole process (%d widgets)\n", vw / 1e6, vn
        printf "bare:             %6.1f M instructions, whole process (%d widgets)\n", bw / 1e6, n
        printf "bare, start look: %6.1f M instructions, whole process (%d widgets)\n", lw / 1e6, n
        printf "instruction ratio = %.2f, against the start look %.2f (whole process; built without valgrind/callgrind.h, no first-frame count)\n", vw / bw, vw / lw
    }
}'

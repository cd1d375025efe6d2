#!/usr/bin/env bash
# The start-up counted in instructions (callgrind, whole process, user space), which a shared
# machine does not blur as it blurs times: the program to the first painted frame of its start
# screen against the bare Qt Widgets program, both under the same Xvfb server.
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

# One X server for both runs; each prints its instruction total and the first-frame line.
cat > "$install/count.sh" << 'EOF'
#!/bin/sh
# $1: the program, then its arguments; prints "instructions widgets".
out="$(mktemp)"
line=$(valgrind --tool=callgrind --callgrind-out-file="$out" "$@" 2> /dev/null)
total=$(awk '/^summary:/ { print $2 }' "$out")
rm -f "$out"
widgets=$(echo "$line" | tr ' ' '\n' | sed -n 's/^widgets=//p')
echo "$total ${widgets:-0}"
EOF
cat > "$install/both.sh" << 'EOF'
#!/bin/sh
set -e
cd "$1/programma"
v=$(sh "$1/count.sh" "$2")
n=${4:-$(echo "$v" | cut -d' ' -f2)}
b=$(sh "$1/count.sh" "$3" "$n")
echo "$v $b $n"
EOF
set -- $(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    sh "$install/both.sh" "$install" "$velmora" "$bare" "$bare_widgets")
v_instr=$1 v_widgets=$2 b_instr=$3 n=$5
if [ -z "$v_instr" ] || [ -z "$b_instr" ]; then
    echo "startup_callgrind.sh: a run under callgrind gave no count" >&2
    exit 1
fi
awk -v v="$v_instr" -v b="$b_instr" -v vw="$v_widgets" -v n="$n" 'BEGIN {
    printf "velmora: %6.1f M instructions to first paint (%d widgets)\n", v / 1e6, vw
    printf "bare:    %6.1f M instructions to first paint (%d widgets)\n", b / 1e6, n
    printf "instruction ratio = %.2f\n", v / b
}'

#!/usr/bin/env bash
# Whole-process cost of velmora-report against three floors reading the same files: head, a
# POSIX read loop, and that loop with Qt Core loaded.
#   bash bench/bench_report.sh [N...]        (default: 10000 100000)
# Environment: BUILD (build folder, default build), ROUNDS (default 7), CALLGRIND=0 to skip the
# instruction counts, STRACE=0 to skip the system-call counts.
# For each N: writes N sample profiles (once; kept in ${TMPDIR:-/tmp}/velmora-bench/N), then runs
# the floors, the three formats and anonymous JSON alternately ROUNDS times and prints medians per
# file, the ratios and the peak memory (maximum resident set, /usr/bin/time, one more run) of each.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
REPORT="$BUILD/src/report/velmora-report"
WRITER="$BUILD/bench/bench_verifica"
# Stricter floors than head: one process, open/read/close into one buffer, the names read from
# the same list, nothing written; the second the same loop with Qt Core loaded, as the report is.
CLOOP="$BUILD/bench/readloop"
QTLOOP="$BUILD/bench/readloop_qt"
ROUNDS="${ROUNDS:-7}"
BASE="${TMPDIR:-/tmp}/velmora-bench"

for exe in "$REPORT" "$WRITER" "$CLOOP" "$QTLOOP"; do
    [ -x "$exe" ] || { echo "missing $exe: build velmora-report and the benchmarks first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (package time)" >&2; exit 2; }

# Profiles are written by the program's own writer, which syncs every file to the disk; on a
# memory file system that costs nothing, so they are written there and copied.
prepare() {
    local n=$1 dir="$BASE/$1"
    if [ ! -f "$dir/list0" ] || [ "$(tr -cd '\0' < "$dir/list0" | wc -c)" -ne "$n" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        local stage="$dir/files"
        if [ -d /dev/shm ] && [ -w /dev/shm ]; then
            stage="$(mktemp -d /dev/shm/velmora-bench.XXXXXX)"
        fi
        "$WRITER" --write "$stage" "$n"
        if [ "$stage" != "$dir/files" ]; then
            cp -r "$stage" "$dir/files"
            rm -rf "$stage"
        fi
        for ((i = 0; i < n; i++)); do printf '%s/files/profilo%d.sav\0' "$dir" "$i"; done > "$dir/list0"
    fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The median of a[i] / b[i] over two lists of times, one per round, in the same order.
pairs() {
    paste <(tr ' ' '\n' <<< "$1" | grep .) <(tr ' ' '\n' <<< "$2" | grep .) | awk '{ print $1 / $2 }' | median |
        awk '{ printf "%.2f", $1 }'
}

# The command of each case, into CMD.
command_of() {
    local list=$2
    case "$1" in
        floor) CMD=(sh -c 'exec xargs -0 -n 50000 head -q -c 1000000 < "$1"' sh "$list") ;;
        cloop) CMD=("$CLOOP" "$list") ;;
        qtloop) CMD=("$QTLOOP" "$list") ;;
        plain) CMD=("$REPORT" -0 --files-from "$list") ;;
        json) CMD=("$REPORT" --json -0 --files-from "$list") ;;
        csv) CMD=("$REPORT" --csv -0 --files-from "$list") ;;
        # Every sample profile is another child: the numbering holds one entry per profile.
        anon) CMD=("$REPORT" --json --anonimo -0 --files-from "$list") ;;
    esac
}

# Prints "wall_s cpu_s" of one run; the command's output goes to /dev/null. With perf, the wall
# time (duration_time) and CPU time (task-clock, children included) of the command alone: perf
# itself takes some 30 ms to start, which must not count. Without perf, the shell's microsecond
# clock around the command and the CPU time of /usr/bin/time (10 ms steps).
timed() {
    command_of "$1" "$2"
    if [ "$HAVE_PERF" = 1 ]; then
        perf stat -x, -e task-clock,duration_time -o "$PERF_OUT" "${CMD[@]}" > /dev/null
        awk -F, '$3 == "task-clock" { ms = $1 } $3 == "duration_time" { ns = $1 }
            END { printf "%.6f %.6f\n", ns / 1e9, ms / 1000 }' "$PERF_OUT"
    else
        local t0 t1
        t0=$EPOCHREALTIME
        /usr/bin/time -f '%U %S' -o "$TIMES" "${CMD[@]}" > /dev/null
        t1=$EPOCHREALTIME
        awk -v t0="$t0" -v t1="$t1" '{ printf "%.6f %.3f\n", t1 - t0, $1 + $2 }' "$TIMES"
    fi
}

# The peak resident set of one run, in KiB.
peak() {
    command_of "$1" "$2"
    /usr/bin/time -f '%M' -o "$TIMES" "${CMD[@]}" > /dev/null
    cat "$TIMES"
}

TIMES="$(mktemp)"
PERF_OUT="$(mktemp)"
trap 'rm -f "$TIMES" "$PERF_OUT"' EXIT
HAVE_PERF=0
if command -v perf > /dev/null && perf stat -x, -e task-clock,duration_time -o "$PERF_OUT" true 2> /dev/null; then
    HAVE_PERF=1
fi
CASES=(floor cloop qtloop plain json csv anon)

SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(10000 100000)
for n in "${SIZES[@]}"; do
    prepare "$n"
    list="$BASE/$n/list0"
    declare -A wall=() cpu=()
    timed floor "$list" > /dev/null # warm the file cache
    for ((r = 0; r < ROUNDS; r++)); do
        for c in "${CASES[@]}"; do
            read -r w u < <(timed "$c" "$list")
            wall[$c]+="$w "
            cpu[$c]+="$u "
        done
    done
    echo "== $n profiles, median of $ROUNDS alternating runs =="
    # Ratios of wall time against head, the C loop and the C loop with Qt Core.
    printf '%-6s %10s %9s %12s %7s %7s %7s %9s\n' "" "wall ms" "us/file" "cpu us/file" "x head" "x loop" "x Qt" "peak MiB"
    fw=$(tr ' ' '\n' <<< "${wall[floor]}" | grep . | median)
    cw=$(tr ' ' '\n' <<< "${wall[cloop]}" | grep . | median)
    qw=$(tr ' ' '\n' <<< "${wall[qtloop]}" | grep . | median)
    for c in "${CASES[@]}"; do
        w=$(tr ' ' '\n' <<< "${wall[$c]}" | grep . | median)
        u=$(tr ' ' '\n' <<< "${cpu[$c]}" | grep . | median)
        m=$(peak "$c" "$list")
        awk -v c="$c" -v w="$w" -v u="$u" -v m="$m" -v n="$n" -v fw="$fw" -v cw="$cw" -v qw="$qw" 'BEGIN {
            printf "%-6s %10.1f %9.2f %12.2f %7.2f %7.2f %7.2f %9.1f\n", c, w * 1000, w * 1e6 / n, u * 1e6 / n,
                w / fw, w / cw, w / qw, m / 1024 }'
    done
    pw=$(tr ' ' '\n' <<< "${wall[plain]}" | grep . | median)
    jw=$(tr ' ' '\n' <<< "${wall[json]}" | grep . | median)
    sw=$(tr ' ' '\n' <<< "${wall[csv]}" | grep . | median)
    pu=$(tr ' ' '\n' <<< "${cpu[plain]}" | grep . | median)
    ju=$(tr ' ' '\n' <<< "${cpu[json]}" | grep . | median)
    awk -v p="$pw" -v j="$jw" -v s="$sw" -v pu="$pu" -v ju="$ju" 'BEGIN {
        printf "json/plain %.2f (cpu %.2f)   csv/plain %.2f\n", j / p, ju / pu, s / p }'
    # The same ratios within each round, then their median: a slow spell of the machine weighs on
    # both sides of a ratio alike.
    printf 'median of the rounds'"'"' ratios: plain/loop %s  plain/Qt %s  json/plain %s\n' \
        "$(pairs "${wall[plain]}" "${wall[cloop]}")" "$(pairs "${wall[plain]}" "${wall[qtloop]}")" \
        "$(pairs "${wall[json]}" "${wall[plain]}")"

    if [ "${CALLGRIND:-1}" != 0 ] && command -v valgrind > /dev/null; then
        echo "-- user-space instructions per file (callgrind, whole process; kernel work not counted)"
        for c in "${CASES[@]}"; do
            out="$(mktemp)"
            command_of "$c" "$list"
            valgrind --tool=callgrind --trace-children=yes --callgrind-out-file="$out.%p" "${CMD[@]}" > /dev/null 2>&1
            total=$(cat "$out".* | awk '/^summary:/ { s += $2 } END { print s + 0 }')
            rm -f "$out" "$out".*
            awk -v c="$c" -v t="$total" -v n="$n" 'BEGIN { printf "%-6s %10.0f\n", c, t / n }'
        done
    fi
    if [ "${STRACE:-1}" != 0 ] && command -v strace > /dev/null; then
        echo "-- system calls per file (strace -f -c)"
        for c in floor cloop plain json; do
            out="$(mktemp)"
            command_of "$c" "$list"
            strace -f -c -U calls -o "$out" "${CMD[@]}" > /dev/null
            calls=$(awk '$NF == "total" { print $1 }' "$out")
            rm -f "$out"
            awk -v c="$c" -v t="$calls" -v n="$n" 'BEGIN { printf "%-6s %6.2f\n", c, t / n }'
        done
    fi
    unset wall cpu
done

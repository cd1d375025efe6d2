#!/usr/bin/env bash
# Whole-process cost of velmora-report against the floor of reading the same files with head.
#   bash bench/bench_report.sh [N...]        (default: 10000 100000)
# Environment: BUILD (build folder, default build), ROUNDS (default 7), CALLGRIND=0 to skip the
# instruction counts, STRACE=0 to skip the system-call counts.
# For each N: writes N sample profiles (once; kept in ${TMPDIR:-/tmp}/velmora-bench/N), then runs
# the floor, the three formats and anonymous JSON alternately ROUNDS times and prints medians per
# file, the ratios and the peak memory (maximum resident set, /usr/bin/time) of each.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
REPORT="$BUILD/src/report/velmora-report"
WRITER="$BUILD/bench/bench_verifica"
ROUNDS="${ROUNDS:-7}"
BASE="${TMPDIR:-/tmp}/velmora-bench"

for exe in "$REPORT" "$WRITER"; do
    [ -x "$exe" ] || { echo "missing $exe: build velmora-report and bench_verifica first" >&2; exit 2; }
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

# Prints "wall_s cpu_s maxrss_kb" of one run; the command's output goes to /dev/null. Wall time
# from the shell's microsecond clock; CPU time (user + system, children included) from perf's
# task-clock when perf is there, else from /usr/bin/time (10 ms steps).
timed() {
    local t0 t1
    if [ "$HAVE_PERF" = 1 ]; then
        t0=$EPOCHREALTIME
        perf stat -x, -e task-clock -o "$PERF_OUT" /usr/bin/time -f '%U %S %M' -o "$TIMES" "$@" > /dev/null
        t1=$EPOCHREALTIME
        awk -v t0="$t0" -v t1="$t1" -F, 'NR == FNR { if ($3 == "task-clock") ms = $1; next }
            { printf "%.6f %.6f %s\n", t1 - t0, ms / 1000, $3 }' "$PERF_OUT" FS=' ' "$TIMES"
    else
        t0=$EPOCHREALTIME
        /usr/bin/time -f '%U %S %M' -o "$TIMES" "$@" > /dev/null
        t1=$EPOCHREALTIME
        awk -v t0="$t0" -v t1="$t1" '{ printf "%.6f %.3f %s\n", t1 - t0, $1 + $2, $3 }' "$TIMES"
    fi
}

run_case() {
    local name=$1 list=$2
    case "$name" in
        floor) timed sh -c 'exec xargs -0 -n 50000 head -q -c 1000000 < "$1"' sh "$list" ;;
        cloop) timed "$CLOOP" "$list" ;;
        plain) timed "$REPORT" -0 --files-from "$list" ;;
        json) timed "$REPORT" --json -0 --files-from "$list" ;;
        csv) timed "$REPORT" --csv -0 --files-from "$list" ;;
        # Every sample profile is another child: the numbering holds one entry per profile.
        anon) timed "$REPORT" --json --anonimo -0 --files-from "$list" ;;
    esac
}

TIMES="$(mktemp)"
PERF_OUT="$(mktemp)"
CLOOP=""
trap 'rm -f "$TIMES" "$PERF_OUT"; [ -z "$CLOOP" ] || rm -rf "$(dirname "$CLOOP")"' EXIT
HAVE_PERF=0
if command -v perf > /dev/null && perf stat -x, -e task-clock -o "$PERF_OUT" true 2> /dev/null; then
    HAVE_PERF=1
fi
CASES=(floor plain json csv anon)

# A stricter floor where a C compiler is at hand: one process, open/read/close into one buffer,
# the names read from the same list, nothing written.
if command -v cc > /dev/null; then
    CLOOP="$(mktemp -d)/cloop"
    cat > "$CLOOP.c" << 'EOF_C'
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
int main(int argc, char **argv)
{
    static char buffer[65536];
    FILE *list = fopen(argv[1], "rb");
    char *name = NULL;
    size_t capacity = 0;
    long long total = 0;
    ssize_t n;
    if (!list)
        return 2;
    while ((n = getdelim(&name, &capacity, '\0', list)) > 0) {
        int fd = open(name, O_RDONLY);
        if (fd < 0)
            continue;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            total += n;
        close(fd);
    }
    printf("%lld\n", total);
    return 0;
}
EOF_C
    if cc -O2 -o "$CLOOP" "$CLOOP.c"; then
        CASES=(floor cloop plain json csv anon)
    else
        CLOOP=""
    fi
fi

SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(10000 100000)
for n in "${SIZES[@]}"; do
    prepare "$n"
    list="$BASE/$n/list0"
    declare -A wall=() cpu=() rss=()
    run_case floor "$list" > /dev/null # warm the file cache
    for ((r = 0; r < ROUNDS; r++)); do
        for c in "${CASES[@]}"; do
            read -r w u m < <(run_case "$c" "$list")
            wall[$c]+="$w "
            cpu[$c]+="$u "
            rss[$c]+="$m "
        done
    done
    echo "== $n profiles, median of $ROUNDS alternating runs =="
    # Ratios of wall time against head (floor) and, when built, against the C loop (cloop).
    printf '%-6s %10s %9s %12s %8s %8s %9s\n' "" "wall ms" "us/file" "cpu us/file" "x head" "x cloop" "peak MiB"
    fw=$(tr ' ' '\n' <<< "${wall[floor]}" | grep . | median)
    cw=0
    [ -z "$CLOOP" ] || cw=$(tr ' ' '\n' <<< "${wall[cloop]}" | grep . | median)
    for c in "${CASES[@]}"; do
        w=$(tr ' ' '\n' <<< "${wall[$c]}" | grep . | median)
        u=$(tr ' ' '\n' <<< "${cpu[$c]}" | grep . | median)
        m=$(tr ' ' '\n' <<< "${rss[$c]}" | grep . | sort -g | tail -1)
        awk -v c="$c" -v w="$w" -v u="$u" -v m="$m" -v n="$n" -v fw="$fw" -v cw="$cw" 'BEGIN {
            printf "%-6s %10.1f %9.2f %12.2f %8.2f %8s %9.1f\n", c, w * 1000, w * 1e6 / n, u * 1e6 / n, w / fw,
                (cw > 0 ? sprintf("%.2f", w / cw) : "-"), m / 1024 }'
    done
    pw=$(tr ' ' '\n' <<< "${wall[plain]}" | grep . | median)
    jw=$(tr ' ' '\n' <<< "${wall[json]}" | grep . | median)
    cw=$(tr ' ' '\n' <<< "${wall[csv]}" | grep . | median)
    awk -v p="$pw" -v j="$jw" -v c="$cw" 'BEGIN { printf "json/plain %.2f   csv/plain %.2f\n", j / p, c / p }'

    if [ "${CALLGRIND:-1}" != 0 ] && command -v valgrind > /dev/null; then
        echo "-- user-space instructions per file (callgrind, whole process; kernel work not counted)"
        for c in "${CASES[@]}"; do
            out="$(mktemp)"
            case "$c" in
                floor) valgrind --tool=callgrind --trace-children=yes --callgrind-out-file="$out.%p" \
                           sh -c 'exec xargs -0 -n 50000 head -q -c 1000000 < "$1"' sh "$list" > /dev/null 2>&1 ;;
                cloop) valgrind --tool=callgrind --callgrind-out-file="$out.1" "$CLOOP" "$list" > /dev/null 2>&1 ;;
                plain) valgrind --tool=callgrind --callgrind-out-file="$out.1" "$REPORT" -0 --files-from "$list" > /dev/null 2>&1 ;;
                json) valgrind --tool=callgrind --callgrind-out-file="$out.1" "$REPORT" --json -0 --files-from "$list" > /dev/null 2>&1 ;;
                csv) valgrind --tool=callgrind --callgrind-out-file="$out.1" "$REPORT" --csv -0 --files-from "$list" > /dev/null 2>&1 ;;
                anon) valgrind --tool=callgrind --callgrind-out-file="$out.1" "$REPORT" --json --anonimo -0 --files-from "$list" > /dev/null 2>&1 ;;
            esac
            total=$(cat "$out".* | awk '/^summary:/ { s += $2 } END { print s + 0 }')
            rm -f "$out" "$out".*
            awk -v c="$c" -v t="$total" -v n="$n" 'BEGIN { printf "%-6s %10.0f\n", c, t / n }'
        done
    fi
    if [ "${STRACE:-1}" != 0 ] && command -v strace > /dev/null; then
        echo "-- system calls per file (strace -f -c)"
        for c in floor plain json; do
            out="$(mktemp)"
            case "$c" in
                floor) strace -f -c -U calls -o "$out" sh -c 'exec xargs -0 -n 50000 head -q -c 1000000 < "$1"' sh "$list" > /dev/null ;;
                plain) strace -f -c -U calls -o "$out" "$REPORT" -0 --files-from "$list" > /dev/null ;;
                json) strace -f -c -U calls -o "$out" "$REPORT" --json -0 --files-from "$list" > /dev/null ;;
            esac
            calls=$(awk '$NF == "total" { print $1 }' "$out")
            rm -f "$out"
            awk -v c="$c" -v t="$calls" -v n="$n" 'BEGIN { printf "%-6s %6.2f\n", c, t / n }'
        done
    fi
    unset wall cpu rss
done

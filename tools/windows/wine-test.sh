#!/bin/sh
# Runs one test program of the cross build under Wine, for ctest (tests/CMakeLists.txt makes it
# the programs' emulator). Qt Test writes to the debugger's output when there is no console, so
# its results go to a file, printed afterwards; the program's exit status is the test's.
# Wine must be set up as tools/test-windows.sh does it (WINEPREFIX, WINEPATH).
program="$1"
shift
out="$(mktemp "${TMPDIR:-/tmp}/velmora-wine-test.XXXXXX")"
wine "$program" -o "$out,txt" "$@"
status=$?
cat "$out"
rm -f "$out"
exit "$status"

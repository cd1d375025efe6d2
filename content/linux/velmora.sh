#!/bin/sh
# Starts Velmora in its own folder, where it finds prog.ini and its other files. A file named
# relative to the caller's folder is made absolute first, or the change of folder would lose it.
set -e
for arg in "$@"; do
    shift
    case "$arg" in
        "" | -* | /*) ;;
        *) arg="$PWD/$arg" ;;
    esac
    set -- "$@" "$arg"
done
cd "@VELMORA_PROGRAM_DIR@"
exec ./velmora "$@"

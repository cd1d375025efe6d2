#!/bin/sh
# Runs a test program as an ordinary user (nobody), so that refused permissions are tested for
# real also where the tests run as root, as in CI: root reads and writes every file. Exit 77
# tells CTest the test was skipped, and why is printed.
if [ "$(id -u)" -ne 0 ]; then
    echo "not root: the ordinary run of the test already checks permissions"
    exit 77
fi
as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
if ! command -v setpriv > /dev/null || ! $as_nobody test -x "$1"; then
    echo "cannot run $1 as nobody (no setpriv, or the build folder is closed to other users)"
    exit 77
fi
exec $as_nobody env HOME=/tmp XDG_RUNTIME_DIR= "$@"

# Shared by run.sh and test.sh: install what is missing with apt-get, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo > /dev/null; then
        sudo "$@"
    else
        echo "Servono i permessi di amministratore per installare: $*" >&2
        exit 1
    fi
}

# Installs the packages that are not installed yet; nothing when all are there.
ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2> /dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installo: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev qt6-translations-l10n fonts-liberation)
# The printing tests look at their PDF pages through poppler's tools, and print through a CUPS
# queue of their own with CUPS-PDF where they run as root; the screen reader's road runs on an X
# server of its own with a window manager, the accessibility bus and pyatspi, driven by xdotool.
TEST_PACKAGES=(poppler-utils cups printer-driver-cups-pdf xvfb openbox dbus at-spi2-core python3-pyatspi xdotool)

# build DIR [cmake options...]
build() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
    cmake --build "$ROOT/$dir" -j2
}

#!/usr/bin/env bash
# Makes a Qt 6.4.2 for 64-bit Windows (x86_64-w64-mingw32, posix threads) ready for the cross
# build and prints its folder on the last line of standard output.
#
#   bash tools/windows/qt.sh                   the one in the cache, else the prebuilt one
#   bash tools/windows/qt.sh --build           built from Debian's qt6-base source (about an hour on 2 cores)
#   bash tools/windows/qt.sh --configure-only  fetches the source and configures it, then stops
#
# The prebuilt Qt is ../shared/windows/qt-6.4.2-mingw64.tar.xz beside the repository (or
# VELMORA_QT_TARBALL); it is unpacked once into the cache folder and again only when the tarball
# changes, and refused when a DLL in it is damaged (exit status 4). A Qt built here stays in the cache and is
# packed into the cache folder as qt-6.4.2-mingw64.tar.xz. Exit status 3: no Qt at hand. The
# cache folder is QT_MINGW_PREFIX, else $XDG_CACHE_HOME/velmora/qt6-mingw64 (by default
# ~/.cache/velmora/qt6-mingw64); tools/windows/mingw64.cmake looks there too.
#
# What a build from source makes: qtbase only (Core, Gui, Widgets, PrintSupport, Test), shared,
# release; the platform plugins windows, offscreen and minimal, the windowsvista style, the
# Windows print support, gif, ico and jpeg. Left out: network, SQL, XML, OpenGL, Vulkan, D-Bus,
# ICU, Direct2D, and tablet events (Debian's source has no wintab). Without Direct2D Qt draws
# text with GDI; Qt 6.4.2 then needs two of its files told that DirectWrite alone is not enough
# (patched below). Needs root or sudo for apt-get.
source "$(dirname "$0")/../common.sh"

# All of it read before any of it runs: the script may be edited while an hour's build runs.
main() {
mode=prebuilt
case "${1:-}" in
    "") ;;
    --build) mode=build ;;
    --configure-only) mode=configure ;;
    *) echo "Uso: $0 [--build | --configure-only]" >&2; exit 2 ;;
esac

QT_VERSION=6.4.2
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/velmora"
PREFIX="${QT_MINGW_PREFIX:-$CACHE/qt6-mingw64}"
TARBALL="${VELMORA_QT_TARBALL:-$ROOT/../shared/windows/qt-$QT_VERSION-mingw64.tar.xz}"
STAMP="$PREFIX/.velmora-unpacked-from"

note() { echo "qt.sh: $*" >&2; }

# Every library and plugin must be a whole Windows DLL: a damaged one links (the import
# libraries are apart) and fails only when a program starts.
damaged_dlls() {
    local dll
    for dll in "$1"/bin/*.dll "$1"/plugins/*/*.dll; do
        # grep reads the whole listing: with -q it would stop early and, under pipefail, the cut
        # objdump would mark every DLL damaged.
        x86_64-w64-mingw32-objdump -p "$dll" 2> /dev/null | grep 'DLL Name' > /dev/null || echo "${dll#"$1"/}"
    done
}

# A Qt built here (--build) stays in the cache; the prebuilt one is unpacked into it once, and
# again when the tarball changes. Its top folder (qt6-mingw64) becomes the prefix.
if [ "$mode" = prebuilt ] && grep -qs '^built from' "$STAMP"; then
    echo "$PREFIX"
    exit 0
fi
if [ "$mode" = prebuilt ] && [ -f "$TARBALL" ]; then
    ensure_packages xz-utils binutils-mingw-w64-x86-64
    want="$(stat -c '%s %Y' "$TARBALL") $TARBALL"
    if [ ! -f "$STAMP" ] || [ "$(cat "$STAMP")" != "$want" ]; then
        note "estraggo $TARBALL in $PREFIX"
        rm -rf "$PREFIX" "$PREFIX.part"
        mkdir -p "$PREFIX.part"
        tar -C "$PREFIX.part" -xJf "$TARBALL"
        top=("$PREFIX.part"/*)
        [ "${#top[@]}" -eq 1 ] && [ -f "${top[0]}/lib/cmake/Qt6/Qt6Config.cmake" ] \
            || { note "$TARBALL non contiene un Qt per mingw"; exit 1; }
        bad="$(damaged_dlls "${top[0]}")"
        if [ -n "$bad" ]; then
            rm -rf "$PREFIX.part"
            note "$TARBALL è danneggiato: $(echo $bad) non sono DLL valide; bash tools/windows/qt.sh --build ne compila uno (circa un'ora)"
            exit 4
        fi
        mv "${top[0]}" "$PREFIX"
        rmdir "$PREFIX.part"
        echo "$want" > "$STAMP"
    fi
    echo "$PREFIX"
    exit 0
fi
if [ "$mode" = prebuilt ]; then
    note "nessun Qt per Windows: manca $TARBALL (bash tools/windows/qt.sh --build ne compila uno, circa un'ora)"
    exit 3
fi

# ---- From source. The host's Qt runs moc, rcc and uic for the cross build: same version.
ensure_packages g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    cmake ninja-build perl python3 xz-utils dpkg-dev ca-certificates qt6-base-dev qt6-base-dev-tools
host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
[[ "$host_version" == "$QT_VERSION"* ]] \
    || { note "il Qt del sistema è $host_version: serve $QT_VERSION, la stessa versione"; exit 1; }
source_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"

WORK="${VELMORA_QT_WORK:-$CACHE/qt-work}"
SRC="$WORK/qt6-base-$QT_VERSION"
mkdir -p "$WORK"
if [ ! -f "$SRC/.velmora-patched" ]; then
    # Debian's source package: the upstream tarball with Debian's patches (security fixes).
    if ! apt-get source --download-only --print-uris "qt6-base=$source_version" > /dev/null 2>&1; then
        note "attivo le sorgenti deb-src di Debian"
        suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
        keyring=/usr/share/keyrings/debian-archive-keyring.gpg
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n\n' \
            http://deb.debian.org/debian "$suite $suite-updates" "$keyring" \
            http://deb.debian.org/debian-security "$suite-security" "$keyring" \
            | as_root tee /etc/apt/sources.list.d/velmora-deb-src.sources > /dev/null
        as_root apt-get update -qq
    fi
    rm -rf "$SRC"
    (cd "$WORK" && apt-get source --download-only "qt6-base=$source_version" > /dev/null)
    dpkg-source --no-check -x "$WORK"/qt6-base_"${source_version#*:}".dsc "$SRC" > /dev/null
    # With -no-feature-direct2d Qt 6.4.2 still compiles the print engine's and the platform
    # plugin's DirectWrite paths, whose font engine and database are built only with Direct2D.
    for file in src/printsupport/platform/windows/qprintengine_win.cpp \
        src/plugins/platforms/windows/qwindowsintegration.cpp; do
        sed -i -E 's/^#if QT_CONFIG\((directwrite3?)\)$/#if QT_CONFIG(\1) \&\& QT_CONFIG(direct2d)/' "$SRC/$file"
        grep -q 'QT_CONFIG(direct2d)' "$SRC/$file" || { note "$file non è come atteso"; exit 1; }
    done
    touch "$SRC/.velmora-patched"
fi

# The toolchain file is the project's own; the Qt it builds against is the one being made.
TOOLCHAIN="$ROOT/tools/windows/mingw64.cmake"
BUILD="$WORK/build"
rm -rf "$BUILD"
mkdir -p "$BUILD"
cd "$BUILD"
note "configuro Qt $QT_VERSION per x86_64-w64-mingw32 in $BUILD"
"$SRC/configure" -prefix "$PREFIX" -release -shared -platform linux-g++ -xplatform win32-g++ \
    -qt-host-path /usr -nomake examples -nomake tests \
    -no-opengl -no-dbus -no-icu -no-zstd -no-openssl -no-feature-vulkan \
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent \
    -no-feature-tabletevent -no-feature-direct2d \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DQT_MINGW_PREFIX="$PREFIX" > "$BUILD/configure.log" 2>&1 \
    || { tail -40 "$BUILD/configure.log" >&2; note "configure non riuscito (log: $BUILD/configure.log)"; exit 1; }
grep -E '^ *(Qt Widgets|PrintSupport|Windows|Using DirectWrite|Direct2D)' "$BUILD/config.summary" >&2 || true
if [ "$mode" = configure ]; then
    note "configurato soltanto (--configure-only)"
    exit 0
fi

start=$(date +%s)
nice -n 10 cmake --build . --parallel "${JOBS:-2}"
note "compilato in $(($(date +%s) - start)) s"
rm -rf "$PREFIX"
cmake --install . > /dev/null
# What a program built on this Qt needs beside it: the compiler's runtime DLLs.
gcc_dir="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
cp "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$PREFIX/bin/"
bad="$(damaged_dlls "$PREFIX")"
[ -z "$bad" ] || { note "le DLL compilate non sono valide: $bad"; exit 1; }
echo "built from $source_version" > "$STAMP"
# Packed as the prebuilt one is, to put in ../shared/windows for machines that should not spend
# an hour on it.
tar -C "$(dirname "$PREFIX")" --transform "s|^$(basename "$PREFIX")|qt6-mingw64|" \
    --exclude "$(basename "$PREFIX")/.velmora-unpacked-from" -cf - "$(basename "$PREFIX")" \
    | xz -T2 -6 > "$CACHE/qt-$QT_VERSION-mingw64.tar.xz"
note "pacchetto: $CACHE/qt-$QT_VERSION-mingw64.tar.xz"
echo "$PREFIX"
}
main "$@"
exit

#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from a cross build:
#   bash tools/windows/package.sh [BUILD]     (BUILD: the cross-build folder, default build-win, already built)
# writes dist/velmora-<version>-setup.exe and dist/velmora-<version>-portable.zip, both holding
# the tree `cmake --install` lays out (profili.ini, help.bmp, esempi\, programma\ with the two
# programs, their content files and what they need of Qt).
source "$(dirname "$0")/../common.sh"

ensure_packages nsis

BUILD="$ROOT/${1:-build-win}"
[ -f "$BUILD/CMakeCache.txt" ] || { echo "package.sh: $BUILD non è una build per Windows" >&2; exit 1; }
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")"
[ -n "$VERSION" ] || { echo "package.sh: versione non trovata in $BUILD" >&2; exit 1; }

WORK="$BUILD/package"
STAGE="$WORK/Velmora"
rm -rf "$WORK"
mkdir -p "$WORK/lists" "$ROOT/dist"
cmake --install "$BUILD" --prefix "$STAGE" --strip > /dev/null
# The programs are stripped by the install; the libraries beside them come with their symbols.
find "$STAGE" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
for needed in programma/velmora.exe programma/velmora-report.exe programma/prog.ini programma/qt.conf \
    programma/plugins/platforms/qwindows.dll profili.ini; do
    [ -f "$STAGE/$needed" ] || { echo "package.sh: manca $needed nell'albero installato" >&2; exit 1; }
done

# The file lists: each folder's files installed into it, and removed again one by one, deepest
# folder first, by the uninstaller.
nsis_path() { printf '%s' "${1//\//\\}"; }
{
    (cd "$STAGE" && find . -type d | sort) | while read -r dir; do
        rel="${dir#.}"
        rel="${rel#/}"
        mapfile -t files < <(cd "$STAGE/$dir" && find . -maxdepth 1 -type f | sort)
        [ "${#files[@]}" -gt 0 ] || continue
        echo "SetOutPath \"\$INSTDIR$([ -n "$rel" ] && printf '\\%s' "$(nsis_path "$rel")")\""
        for f in "${files[@]}"; do
            echo "File \"$(nsis_path "$STAGE/${rel:+$rel/}${f#./}")\""
        done
    done
} > "$WORK/lists/install.nsh"
{
    (cd "$STAGE" && find . -type f | sort) | while read -r f; do
        echo "Delete \"\$INSTDIR\\$(nsis_path "${f#./}")\""
    done
    (cd "$STAGE" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
        echo "RMDir \"\$INSTDIR\\$(nsis_path "${d#./}")\""
    done
} > "$WORK/lists/uninstall.nsh"

SETUP="$ROOT/dist/velmora-$VERSION-setup.exe"
ZIP="$ROOT/dist/velmora-$VERSION-portable.zip"
rm -f "$SETUP" "$ZIP"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DSTAGE="$STAGE" -DLISTS="$WORK/lists" \
    -DICON="$ROOT/content/windows/velmora.ico" -DOUTFILE="$SETUP" "$ROOT/tools/windows/velmora.nsi" > "$WORK/makensis.log" \
    || { cat "$WORK/makensis.log" >&2; echo "package.sh: makensis non riuscito" >&2; exit 1; }
(cd "$WORK" && cmake -E tar cf "$ZIP" --format=zip Velmora)
echo "Windows: ${SETUP#"$ROOT"/} ($(du -h "$SETUP" | cut -f1)), ${ZIP#"$ROOT"/} ($(du -h "$ZIP" | cut -f1))"

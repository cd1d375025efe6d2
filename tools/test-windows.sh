#!/usr/bin/env bash
# The Windows stage of tools/test.sh: cross-builds Velmora and its tests for 64-bit Windows, runs
# the tests under Wine, builds the installer and the portable zip (tools/windows/package.sh),
# installs silently into a fresh Wine prefix for all users and for the current user alone,
# checks that velmora-report.exe gives the Linux report's bytes on the sample class, and
# uninstalls, checking that the teacher's profiles stay. Safe to run again.
#
#   bash tools/test-windows.sh                 everything, as CI runs it
#   bash tools/test-windows.sh -R tst_windows  only the tests ctest's -R selects, then the installer
#
# Needs the Qt for Windows that tools/windows/qt.sh prepares (../shared/windows beside the
# repository, or one built with `bash tools/windows/qt.sh --build`); without it, or without the
# tools and the rights to install them, says in one line why it was skipped. As root it also
# maps a 64 KiB tmpfs as a Wine drive for the full-disk tests.
source "$(dirname "$0")/common.sh"

START=$(date +%s)
skip() {
    echo "Windows: fase saltata: $*"
    exit 0
}
fail() {
    echo "ERRORE (Windows): $*" >&2
    exit 1
}
elapsed() { echo "$(($(date +%s) - START)) s"; }

WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
    nsis xz-utils ccache unzip)
missing=()
for pkg in "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2> /dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ "${#missing[@]}" -gt 0 ] && [ "$(id -u)" -ne 0 ] && ! sudo -n true 2> /dev/null; then
    skip "mancano ${missing[*]} e non si possono installare senza permessi di amministratore"
fi
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

set +e
QT="$(bash "$ROOT/tools/windows/qt.sh" | tail -n 1)"
status=${PIPESTATUS[0]}
set -e
# A damaged prebuilt Qt cannot be mended here, and building one takes an hour.
[ "$status" -eq 4 ] && skip "il Qt per Windows di ../shared/windows è danneggiato (sopra); bash tools/windows/qt.sh --build ne compila uno in circa un'ora, poi questa fase lo usa"
[ "$status" -eq 3 ] && skip "nessun Qt per Windows (manca ../shared/windows/qt-6.4.2-mingw64.tar.xz; bash tools/windows/qt.sh --build ne compila uno)"
[ "$status" -eq 0 ] || fail "il Qt per Windows non è pronto (tools/windows/qt.sh, sopra)"

# ---- The cross build, programs and tests.
BUILD="$ROOT/build-win"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/tools/windows/mingw64.cmake" \
    -DQT_MINGW_PREFIX="$QT" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DVELMORA_BUILD_BENCH=OFF > /dev/null
cmake --build "$BUILD" -j2
echo "Windows: compilato in $(elapsed)"

# ---- Wine: a prefix of its own for the tests, made anew each time.
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="Z:${QT//\//\\}\\bin"
WORK="$BUILD/wine"
new_prefix() {
    export WINEPREFIX="$1"
    wineserver -k 2> /dev/null || true
    rm -rf "$WINEPREFIX"
    wineboot -i > /dev/null 2>&1
    wineserver -w
    # Wine links the user's Documents, Desktop and the like to the Unix home: made folders of the
    # prefix instead, so that what the tests save stays there.
    local folder
    for folder in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
        if [ -L "$folder" ]; then
            rm "$folder"
            mkdir "$folder"
        fi
    done
}
winreg() { wine reg "$@" > /dev/null 2>&1; }

mkdir -p "$WORK"
new_prefix "$WORK/tests"
# Wine passes no variable starting with QT_ to its programs: they come from the registry.
# Offscreen: no window is shown; its text needs fonts, the Linux ones. (Qt's plugins and
# translations: qt.conf beside each test.)
winreg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f
winreg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\fonts\truetype\liberation' /f

# Drives for the tests of the drive list: one labelled SCUOLA, one empty CD drive.
mkdir -p "$WORK/drive-scuola" "$WORK/drive-vuoto"
echo SCUOLA > "$WORK/drive-scuola/.windows-label"
ln -sfn "$WORK/drive-scuola" "$WINEPREFIX/dosdevices/l:"
ln -sfn "$WORK/drive-vuoto" "$WINEPREFIX/dosdevices/r:"
winreg add 'HKLM\Software\Wine\Drives' /v 'r:' /d cdrom /f
export VELMORA_TEST_DRIVE=L: VELMORA_EMPTY_DRIVE=R:
# A full USB stick: a 64 KiB tmpfs as drive T:, mountable by root only.
FULL="$WORK/drive-piena"
mkdir -p "$FULL"
cleanup() {
    wineserver -k 2> /dev/null || true
    mountpoint -q "$FULL" && umount -l "$FULL"
    return 0
}
trap cleanup EXIT
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k tmpfs "$FULL" 2> /dev/null; then
    ln -sfn "$FULL" "$WINEPREFIX/dosdevices/t:"
    export VELMORA_FULLDISK=T:
else
    unset VELMORA_FULLDISK
    echo "Windows: nessun disco pieno (serve root per montare un tmpfs): quelle prove si saltano da sé"
fi
# Wine learns of its drives as it starts: the tests get a Wine that knows these.
wineserver -k 2> /dev/null || true
wineserver -w

ctest_args=(--output-on-failure -j2 --timeout 900)
[ "$#" -gt 0 ] && ctest_args+=("$@")
tests_start=$(date +%s)
(cd "$BUILD" && ctest "${ctest_args[@]}") || fail "prove sotto Wine"
echo "Windows: prove sotto Wine in $(($(date +%s) - tests_start)) s"

# ---- The installer and the portable zip.
bash "$ROOT/tools/windows/package.sh" build-win
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")"
SETUP="$ROOT/dist/velmora-$VERSION-setup.exe"
# Listed into a file first: grep -q ending early would cut unzip's output, and pipefail counts that.
unzip -Z1 "$ROOT/dist/velmora-$VERSION-portable.zip" > "$WORK/portable.list"
grep -qx 'Velmora/programma/velmora.exe' "$WORK/portable.list" \
    || fail "lo zip portatile non contiene Velmora/programma/velmora.exe"

# The Linux report on the sample class, for the bytes velmora-report.exe must give: from an
# installed tree, where it finds profili.ini and prog.ini as the Windows one does.
[ -x "$ROOT/build/src/report/velmora-report" ] || build build > /dev/null
rm -rf "$WORK/linux"
cmake --install "$ROOT/build" --prefix "$WORK/linux" > /dev/null
LINUX_REPORT="$WORK/linux/programma/velmora-report"
mapfile -t samples < <(cd "$ROOT/content/esempi" && ls ./*.sav | sed 's|^\./||')
[ "${#samples[@]}" -gt 0 ] || fail "nessun profilo in content/esempi"

# Installs silently with the options given, then checks what a teacher and Windows see.
# $1: where the program goes (Unix path), $2: the registry root it registers in.
check_install() {
    local dir="$1" root="$2"
    shift 2
    wine "$(winepath -w "$SETUP")" /S "$@" > /dev/null 2>&1 || fail "l'installazione ($*) non è riuscita"
    wineserver -w
    for f in programma/velmora.exe programma/velmora-report.exe programma/prog.ini programma/area5.ini \
        programma/Qt6Widgets.dll programma/plugins/platforms/qwindows.dll profili.ini help.bmp disinstalla.exe; do
        [ -f "$dir/$f" ] || fail "manca $f in $dir"
    done
    [ "$(ls "$dir/esempi" | wc -l)" -eq "${#samples[@]}" ] || fail "gli esempi installati non sono quelli di content/esempi"
    wine reg query "$root\\Software\\Classes\\Velmora.Profilo\\shell\\open\\command" 2> /dev/null | grep > /dev/null 'velmora.exe" "%1"' \
        || fail "manca l'associazione dei profili in $root"
    wine reg query "$root\\Software\\Classes\\.sav\\OpenWithProgids" 2> /dev/null | grep > /dev/null Velmora.Profilo \
        || fail "Velmora non è tra i programmi per aprire i .sav"
    wine reg query 'HKCU\Software\Classes\.sav' /ve 2> /dev/null | grep > /dev/null AltroProgramma.Dati \
        || fail "l'installazione ha tolto i .sav al programma che li apriva"
    wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmora" /v DisplayVersion 2> /dev/null \
        | grep > /dev/null "$VERSION" || fail "manca Velmora tra le app installate"
    [[ "$(wine "$(winepath -w "$dir/programma/velmora.exe")" --version 2> /dev/null | tr -d '\r')" == "velmora $VERSION" ]] \
        || fail "velmora.exe --version"
    # The report, from the installed sample class, byte for byte the Linux one.
    local exe format
    exe="$(winepath -w "$dir/programma/velmora-report.exe")"
    for format in "" --csv --json; do
        (cd "$dir/esempi" && wine "$exe" $format "${samples[@]}" > "$WORK/report-windows" 2> /dev/null) \
            || fail "velmora-report.exe $format"
        (cd "$ROOT/content/esempi" && "$LINUX_REPORT" $format "${samples[@]}" > "$WORK/report-linux")
        cmp -s "$WORK/report-windows" "$WORK/report-linux" \
            || fail "velmora-report.exe $format non dà i byte del rapporto di Linux"
    done
    printf '%s\n' "${samples[@]}" | (cd "$dir/esempi" && wine "$exe" --csv --files-from - > "$WORK/report-windows" 2> /dev/null)
    (cd "$ROOT/content/esempi" && "$LINUX_REPORT" --csv "${samples[@]}" > "$WORK/report-linux")
    cmp -s "$WORK/report-windows" "$WORK/report-linux" || fail "velmora-report.exe --files-from - non legge l'elenco"
}

# Uninstalls silently and checks that the program went and the teacher's files stayed.
check_uninstall() {
    local dir="$1" root="$2" menu="$3" profiles
    profiles="$WINEPREFIX/drive_c/users/$WINE_USER/Documents/Velmora"
    mkdir -p "$profiles"
    cp "$ROOT/content/esempi/${samples[0]}" "$profiles/Anna Rossi.sav"
    # A profile the teacher saved among the program's samples.
    cp "$ROOT/content/esempi/${samples[0]}" "$dir/esempi/mio.sav"
    [ -f "$menu" ] || fail "manca la voce Velmora nel menu Start ($menu)"
    wine "$(winepath -w "$dir/disinstalla.exe")" /S > /dev/null 2>&1 || fail "la disinstallazione non è riuscita"
    wineserver -w
    [ ! -e "$dir/programma" ] || fail "la disinstallazione ha lasciato $dir/programma"
    [ ! -e "$dir/disinstalla.exe" ] || fail "la disinstallazione ha lasciato disinstalla.exe"
    [ ! -e "$menu" ] || fail "la disinstallazione ha lasciato la voce del menu Start"
    [ -f "$profiles/Anna Rossi.sav" ] || fail "la disinstallazione ha tolto i profili della maestra"
    [ "$(ls "$dir/esempi")" = mio.sav ] || fail "la disinstallazione ha tolto un profilo salvato tra gli esempi"
    ! wine reg query "$root\\Software\\Classes\\Velmora.Profilo" > /dev/null 2>&1 || fail "resta Velmora.Profilo"
    ! wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmora" > /dev/null 2>&1 \
        || fail "resta Velmora tra le app installate"
    wine reg query 'HKCU\Software\Classes\.sav' /ve 2> /dev/null | grep > /dev/null AltroProgramma.Dati \
        || fail "la disinstallazione ha tolto i .sav al programma che li apriva"
}

install_start=$(date +%s)
new_prefix "$WORK/install"
# A statistics program that owns .sav: it must keep it.
winreg add 'HKCU\Software\Classes\.sav' /ve /d AltroProgramma.Dati /f
DRIVE_C="$WINEPREFIX/drive_c"
WINE_USER="$(id -un)"
# Wine's user is an administrator: a silent install is for every user, in Program Files.
check_install "$DRIVE_C/Program Files/Velmora" HKLM
check_uninstall "$DRIVE_C/Program Files/Velmora" HKLM "$DRIVE_C/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora.lnk"
# The teacher's own install, without administrator rights.
USER_DIR="$DRIVE_C/users/$WINE_USER/AppData/Local/Programs/Velmora"
check_install "$USER_DIR" HKCU /CURRENTUSER
check_uninstall "$USER_DIR" HKCU "$DRIVE_C/users/$WINE_USER/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velmora.lnk"
echo "Windows: installazione, rapporto e disinstallazione verificati in $(($(date +%s) - install_start)) s"
echo "Windows: fase completa in $(elapsed)"

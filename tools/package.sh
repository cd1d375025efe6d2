#!/usr/bin/env bash
# Builds the Debian package into dist/ (dist/velmora_<version>_<arch>.deb) and checks it: the
# files it installs, the menu entry, the software-centre description, the profile file type and
# the two commands, on a copy unpacked into a temporary folder. Safe to run again.
source "$(dirname "$0")/common.sh"

# dpkg-dev finds the package's dependencies; the rest check what the package installs.
PACKAGE_TOOLS=(dpkg-dev file desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin lintian man-db)
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_TOOLS[@]}"

build build-pkg -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF \
    -DVELMORA_SYSTEM_INSTALL=ON -DCMAKE_INSTALL_PREFIX=/opt/velmora

fail() {
    echo "ERRORE: $*" >&2
    exit 1
}

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# The packages of the libraries the two programs link, as Debian's own tools find them.
mkdir -p "$TMP/shlibs/debian"
touch "$TMP/shlibs/debian/control"
DEPENDS="$(cd "$TMP/shlibs" && dpkg-shlibdeps -O "$ROOT/build-pkg/src/app/velmora" \
    "$ROOT/build-pkg/src/report/velmora-report" 2> "$TMP/shlibs.log" | sed -n 's/^shlibs:Depends=//p')"
[ -n "$DEPENDS" ] || { cat "$TMP/shlibs.log"; fail "dpkg-shlibdeps non ha trovato le dipendenze"; }

mkdir -p "$ROOT/dist"
rm -f "$ROOT"/dist/velmora_*.deb
(cd "$ROOT/build-pkg" && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX="$ROOT/dist" \
    -D CPACK_DEBIAN_PACKAGE_DEPENDS="$DEPENDS" > "$TMP/cpack.log") || { cat "$TMP/cpack.log"; fail cpack; }
DEB="$(ls "$ROOT"/dist/velmora_*.deb)"
echo "Pacchetto: ${DEB#"$ROOT"/}"

# The layout: the program's tree under /opt/velmora, the rest where the system looks for it.
# A listing line: permissions, owner, size, date, time, then the path (names may hold blanks).
dpkg-deb -c "$DEB" | sed -E 's/^([^ ]+ +){5}//; s|^\./|/|; s|/$||' > "$TMP/contents"
APP=it.velmora.Velmora
expected=(
    /opt/velmora/profili.ini /opt/velmora/help.bmp /opt/velmora/help@2x.bmp /opt/velmora/guida.html
    /opt/velmora/programma/velmora /opt/velmora/programma/velmora-report /opt/velmora/programma/prog.ini
    /opt/velmora/programma/area{1,2,3,4,5}.ini
    /usr/bin/velmora "/usr/bin/velmora-report -> /opt/velmora/programma/velmora-report"
    /usr/share/applications/$APP.desktop /usr/share/metainfo/$APP.metainfo.xml
    /usr/share/mime/packages/velmora.xml /usr/share/icons/hicolor/scalable/apps/$APP.svg
    /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.gz
    /usr/share/doc/velmora/schermata-iniziale.png
    /usr/share/man/man1/velmora.1.gz /usr/share/man/man1/velmora-report.1.gz
    /usr/share/man/it/man1/velmora.1.gz /usr/share/man/it/man1/velmora-report.1.gz
)
for size in 16 24 32 48 64 128 256 512; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$APP.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$TMP/contents" || fail "manca $path nel pacchetto"
done
[ "$(grep -c '^/opt/velmora/esempi/.*\.sav$' "$TMP/contents")" -eq "$(ls "$ROOT"/content/esempi/*.sav | wc -l)" ] \
    || fail "gli esempi nel pacchetto non sono quelli di content/esempi"
# Nothing else: no file of the tree left directly under /usr, no file over another package's.
allowed='^(/|/opt|/opt/velmora(/.*)?|/usr|/usr/bin|/usr/bin/velmora|/usr/bin/velmora-report -> .*|/usr/share'
allowed+='|/usr/share/(applications|metainfo|mime|mime/packages|icons|icons/hicolor|doc|doc/velmora|man|man/man1|man/it|man/it/man1)'
allowed+='|/usr/share/lintian|/usr/share/lintian/overrides|/usr/share/lintian/overrides/velmora'
allowed+='|/usr/share/doc/velmora/(copyright|changelog\.gz|schermata-iniziale\.png)'
allowed+='|/usr/share/man(/it)?/man1/velmora(-report)?\.1\.gz'
allowed+="|/usr/share/(applications/$APP\\.desktop|metainfo/$APP\\.metainfo\\.xml|mime/packages/velmora\\.xml)"
allowed+="|/usr/share/icons/hicolor/[^/]+(/apps(/$APP\\.(png|svg))?)?)\$"
if grep -vE "$allowed" "$TMP/contents"; then
    fail "file fuori posto nel pacchetto (sopra)"
fi
[[ "$(dpkg-deb -f "$DEB" Depends)" == *libqt6widgets6* ]] || fail "le dipendenze non nominano Qt"

# Debian's own checks. The program's tree lives in /opt/velmora (dir-or-file-in-opt): a tree the
# teacher can copy whole, as the portable one is; every other error or warning fails, and so do
# the hardening notes (one, explained in the package's lintian-overrides, is overridden there).
lintian --allow-root --display-info --no-tag-display-limit "$DEB" > "$TMP/lintian" 2>&1 || true
if grep -E '^(E|W): ' "$TMP/lintian" | grep -v ' dir-or-file-in-opt ' \
        || grep -E '^I: .* hardening-' "$TMP/lintian"; then
    fail "lintian (sopra)"
fi
grep -qE '^[EW]: ' "$TMP/lintian" || fail "lintian non ha controllato il pacchetto: $(head -3 "$TMP/lintian")"

# The menu entry, the description and the file type, as installed.
dpkg -x "$DEB" "$TMP/root"
R="$TMP/root"
desktop-file-validate "$R/usr/share/applications/$APP.desktop"
# All the files a file manager opens go to one start, which hands them to a Velmora already running.
grep -qx 'Exec=velmora %F' "$R/usr/share/applications/$APP.desktop" \
    || fail "il menu non passa tutti i file a un solo velmora (Exec=velmora %F)"
# The menu entry's action opens the teacher's guide that the package installs.
grep -qx 'Exec=velmora --guida' "$R/usr/share/applications/$APP.desktop" \
    || fail "il menu non ha l'azione della guida (Exec=velmora --guida)"
appstreamcli validate --no-net --explain "$R/usr/share/metainfo/$APP.metainfo.xml" > "$TMP/appstream" \
    || { cat "$TMP/appstream"; fail "appstreamcli validate"; }
# The description's screenshot is the picture the package ships: software centres take it from the
# web only, at an address that ends in the shipped file's name.
shot=$(sed -n 's:.*<image>\(.*\)</image>.*:\1:p' "$R/usr/share/metainfo/$APP.metainfo.xml")
[ -n "$shot" ] && [ -s "$R/usr/share/doc/velmora/${shot##*/}" ] \
    && file -b "$R/usr/share/doc/velmora/${shot##*/}" | grep -q '^PNG image data' \
    || fail "la schermata della descrizione ($shot) non è nel pacchetto"
xmllint --noout "$R/usr/share/mime/packages/velmora.xml"
# The system's types with ours, in a MIME database of their own: a profile is ours by its content
# even under another name, and a statistics data file stays theirs.
mkdir -p "$TMP/mime/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$R/usr/share/mime/packages/velmora.xml" "$TMP/mime/mime/packages/"
update-mime-database "$TMP/mime/mime" > /dev/null 2>&1
mkdir "$TMP/files"
samples=("$R"/opt/velmora/esempi/*.sav)
SAMPLE="${samples[0]}"
cp "$SAMPLE" "$TMP/files/profilo.sav"
cp "$SAMPLE" "$TMP/files/profilo-senza-estensione"
{ printf '\xef\xbb\xbf'; cat "$SAMPLE"; } > "$TMP/files/con-bom.sav"
printf '$FL2@(#) SPSS DATA FILE' > "$TMP/files/dati.sav"
filetype() {
    XDG_DATA_DIRS="$TMP/mime" XDG_DATA_HOME="$TMP/nessuno" gio info -a standard::content-type "$1" \
        | sed -n 's/^ *standard::content-type: //p'
}
for f in profilo.sav profilo-senza-estensione con-bom.sav; do
    [ "$(filetype "$TMP/files/$f")" = application/x-velmora-profilo ] || fail "$f non riconosciuto come profilo"
done
[ "$(filetype "$TMP/files/dati.sav")" = application/x-spss-sav ] || fail "dati.sav preso per un profilo"

# The manual pages read without a complaint from man itself.
for page in velmora velmora-report; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$R/usr/share/man/man1/$page.1.gz" 2>&1 > /dev/null \
        | grep . && fail "la pagina di manuale di $page ha errori (sopra)"
done

# The commands. velmora-report is a link into /opt: a link to the unpacked one, run from another
# folder, must still find ../profili.ini beside the real program.
# (Without profili.ini the areas would be called "Area 1" and so on, and the advice be missing.)
"$R/opt/velmora/programma/velmora-report" --version > /dev/null || fail "velmora-report --version"
ln -s "$R/opt/velmora/programma/velmora-report" "$TMP/velmora-report"
(cd "$TMP/files" && "$R/opt/velmora/programma/velmora-report" profilo.sav > "$TMP/report-diretto")
(cd "$TMP/files" && "$TMP/velmora-report" profilo.sav > "$TMP/report") || fail "velmora-report da un collegamento"
cmp -s "$TMP/report-diretto" "$TMP/report" && ! grep -q '^  Area 1:' "$TMP/report" \
    || fail "velmora-report da un collegamento non trova profili.ini"
# The program answers --help and --version without a display.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[[ "$("${nodisplay[@]}" "$R/opt/velmora/programma/velmora" --version)" =~ ^velmora\ [0-9.]+$ ]] \
    || fail "velmora --version"
[[ "$("${nodisplay[@]}" "$R/opt/velmora/programma/velmora" --help)" == "Uso: velmora "* ]] || fail "velmora --help"
# The launcher, pointed at a stand-in program that prints where it runs and what it was given:
# it starts in the program's folder and passes a relative file against the caller's folder.
mkdir -p "$TMP/prog" "$TMP/caller dir"
printf '#!/bin/sh\npwd\nfor a in "$@"; do echo "$a"; done\n' > "$TMP/prog/velmora"
chmod +x "$TMP/prog/velmora"
sed "s|/opt/velmora/programma|$TMP/prog|" "$R/usr/bin/velmora" > "$TMP/launcher"
(cd "$TMP/caller dir" && sh "$TMP/launcher" "classe/a b.sav" /tmp/x.sav --version) > "$TMP/launched"
printf '%s\n' "$TMP/prog" "$TMP/caller dir/classe/a b.sav" /tmp/x.sav --version | diff - "$TMP/launched" \
    || fail "il comando velmora non passa i file come previsto"

# One real install into a temporary root, with dpkg's own database there, then its removal: the
# package unpacks and configures, and takes all of its files away again.
mkdir -p "$TMP/inst/var/lib/dpkg/info" "$TMP/inst/var/lib/dpkg/updates"
touch "$TMP/inst/var/lib/dpkg/status" "$TMP/inst/var/lib/dpkg/available"
dpkg_root=(dpkg --root="$TMP/inst" --log=/dev/null)
[ "$(id -u)" -eq 0 ] || dpkg_root+=(--force-not-root)
# The libraries are this machine's, outside the temporary root: apt checks them below.
"${dpkg_root[@]}" --force-depends -i "$DEB" > "$TMP/dpkg.log" 2>&1 || { cat "$TMP/dpkg.log"; fail "dpkg -i"; }
[ "$("${dpkg_root[@]}" -s velmora | sed -n 's/^Status: //p')" = "install ok installed" ] \
    || fail "il pacchetto non risulta installato nella radice temporanea"
[[ "$("${nodisplay[@]}" "$TMP/inst/opt/velmora/programma/velmora" --version)" =~ ^velmora\ [0-9.]+$ ]] \
    || fail "velmora installato non risponde a --version"
"${dpkg_root[@]}" -r velmora > "$TMP/dpkg.log" 2>&1 || { cat "$TMP/dpkg.log"; fail "dpkg -r"; }
left="$(cd "$TMP/inst" && find . ! -type d ! -path './var/lib/dpkg/*')"
[ -z "$left" ] || fail "file rimasti dopo la rimozione: $left"
# Every dependency can be met from the system's archives.
apt-get install --simulate --no-install-recommends "$DEB" > "$TMP/apt.log" 2>&1 \
    || { cat "$TMP/apt.log"; fail "le dipendenze del pacchetto non si possono soddisfare"; }

echo "Pacchetto verificato: $(wc -l < "$TMP/contents") voci; installare con: sudo apt-get install ./${DEB#"$ROOT"/}"

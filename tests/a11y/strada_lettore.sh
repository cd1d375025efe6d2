#!/bin/sh
# The road of a blind teacher, by keyboard only, checked through what AT-SPI tells a screen
# reader: where the focus is, on which screen, what a score is announced as. Starts its own X
# server, window manager (it gives the window back the keyboard after a message box), session
# bus and accessibility bus; skips (status 77) where one of them is missing.
# Arguments: the program, the content folder, the source folder.
set -u
program="$1"
content="$2"
source="$3"

missing=""
for tool in Xvfb dbus-run-session xdotool openbox; do
    command -v "$tool" > /dev/null 2>&1 || missing="$missing $tool"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || missing="$missing at-spi2-core"
/usr/bin/python3 -c 'import pyatspi' > /dev/null 2>&1 || missing="$missing python3-pyatspi"
if [ -n "$missing" ]; then
    echo "SKIP: no desktop for a screen reader here (missing:$missing)"
    exit 77
fi

work=$(mktemp -d)
trap 'kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/programma" "$work/home" "$work/classe"
# Two assessments of one child and one of another, for the verification, the class table and
# the comparison: all twelve scores of areas 1 to 6 at 10 (K), 20 (U) and 5 (F).
profile() {
    printf '[%s]\r\ncognome=%s\r\nnome=%s\r\ndata=%s\r\nanni=3\r\nmesi=4\r\n' "$2 $3" "$2" "$3" "$4" > "$work/classe/$1"
    for n in 1 2 3 4 5 6; do
        printf 'Area%s=%s\r\n' "$n" "$5" >> "$work/classe/$1"
    done
    printf 'profilo=Profilo.\r\n' >> "$work/classe/$1"
}
profile a.sav Alfa Anna 14-11-2026 KKKKKKKKKKKK
profile b.sav Alfa Anna 14-04-2027 UUUUUUUUUUUU
profile c.sav Beta Bruno 14-11-2026 FFFFFFFFFFFF
cp "$content"/prog.ini "$content"/area?.ini "$work/programma/"
cp "$content"/profili.ini "$content"/help.bmp "$content"/help@2x.bmp "$work/"
cp "$program" "$work/programma/velmora"

# A free display of its own.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "SKIP: the X server did not start"
    exit 77
fi
export DISPLAY=":$(cat "$work/display")"

unset QT_QPA_PLATFORM
# A runtime folder of its own: a Velmora running elsewhere for the same user would otherwise be
# handed the profiles of the second start.
mkdir -m 700 "$work/run"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export WORK="$work" SOURCE="$source"
dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately > "$WORK/atspi.log" 2>&1 &
    bus=$!
    openbox > "$WORK/openbox.log" 2>&1 &
    wm=$!
    sleep 1
    cd "$WORK/programma" || exit 1
    ./velmora > "$WORK/velmora.log" 2>&1 &
    app=$!
    sleep 3
    window=$(xdotool search --onlyvisible --name "^Velmora 3\$" | head -n 1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window"
    tree="/usr/bin/python3 $SOURCE/tools/a11y_tree.py"
    # Twelve scores of 15 by Tab, then OK and on from the result.
    scores() {
        for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do
            printf "text:15 key:Tab "
        done
        printf "focus:OK key:Return role:label key:Return"
    }
    $tree frame:"Velmora 3" focus:"Inserimento dati" \
        key:Return wait:1 key:Escape key:Escape \
        frame:"Velmora 3 - Programmazione degli obiettivi didattici" focus:Nome within:"Dati dell'\''alunno" \
        text:Anna key:Tab text:Rossi key:Tab text:3 key:Tab text:5 key:Tab focus:Data key:Tab focus:"Data di nascita" key:Tab focus:OK key:Return \
        focus:"Si separa serenamente dal familiare all'\''ingresso a scuola" role:"spin button" within:"Il sé e l'\''altro" \
        key:Up key:Up value:2 key:Down value:1 key:Tab text:25 value:25 key:Tab \
        text:15 key:Tab text:15 key:Tab text:15 key:Tab text:15 key:Tab text:15 key:Tab \
        text:15 key:Tab text:15 key:Tab text:15 key:Tab text:15 key:Tab text:15 key:Tab \
        focus:OK key:Return \
        within:"Risultato: Il sé e l'\''altro" role:label focus:~. key:Up key:Up role:label focus:~Data key:Up role:chart \
        key:Return focus:"Cammina, corre e si ferma con sicurezza" within:"Il corpo e il movimento" \
        $(scores) $(scores) $(scores) $(scores) \
        within:"Risultati di Rossi Anna" role:label focus:~. key:Return within:"Risultati di Rossi Anna" \
        key:Tab role:"push button" key:Tab focus:"Documento per la famiglia" key:Tab focus:"Fine / Salva profilo" key:Return wait:1 key:Return wait:1 \
        focus:File within:"Salvataggio del profilo" key:Escape within:"Risultati di Rossi Anna" role:label
    status=$?
    kill $app
    wait $app
    if [ $status -ne 0 ]; then
        kill $bus $wm
        exit $status
    fi
    # The statistics, opened on three profiles as a file manager opens them.
    # A runtime folder of its own again: the lock of the one just ended may be there still.
    mkdir -m 700 "$WORK/run2"
    XDG_RUNTIME_DIR="$WORK/run2" ./velmora ../classe/a.sav ../classe/b.sav ../classe/c.sav > "$WORK/velmora.log" 2>&1 &
    app=$!
    sleep 3
    # The two printing questions of the start are answered No, one at a time as each shows.
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        xdotool search --onlyvisible --name "^Velmora 3 - " > /dev/null && break
        xdotool key Escape
        sleep 1
    done
    $tree frame:"Velmora 3 - Programmazione degli obiettivi didattici" \
        within:"Scelta dei profili" focus:a.sav role:"list item" key:Tab key:Tab focus:OK key:Return \
        within:"VERIFICA DEGLI OBIETTIVI DIDATTICI" focus:"STATISTICA AREE" key:Down key:Down \
        focus:"Il sé e l'\''altro: 11" key:Tab focus:~. key:Tab focus:"Medie delle aree" role:chart \
        key:Tab key:Tab key:Tab key:Tab focus:Stampa key:Tab key:Tab focus:Sezione key:Return \
        within:Sezione role:"table cell" key:Tab role:"push button" key:shift+Tab role:"table cell" \
        key:ctrl+Down focus:"Cognome: Beta" key:Escape focus:Sezione
    status=$?
    kill $app $bus $wm
    exit $status
'

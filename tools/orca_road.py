#!/usr/bin/python3
"""What Orca says along a blind teacher's road through Velmora, screen by screen.

    python3 tools/orca_road.py PROGRAMMA_DIR [WIDTHxHEIGHT]

PROGRAMMA_DIR is the programma/ folder of an installed tree (cmake --install build --prefix
DIR). Starts an X server, a session bus, the accessibility bus, openbox and Orca (Italian, its
speech written to a debug file, no sound card needed: speech-dispatcher's libao output with
default_driver=null in ~/.libao), drives the program by keyboard with xdotool and prints, for
each step, what Orca said. Needs: xvfb, dbus-x11, at-spi2-core, openbox, orca, xdotool,
speech-dispatcher and the it_IT.UTF-8 locale. Not a test: speech timing varies, so it reports and
never fails on what is said. ORCA_ROAD_KEEP=FILE keeps Orca's whole debug log there;
ORCA_ROAD_ONLY=1 (or 2) walks only the first road (entering a child) or the second (a class).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# An utterance may run over several lines of the log (a message of several lines).
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\[?\{", re.DOTALL)
CONTINUATION = re.compile(r"\n\s+")


def run(cmd, **kw):
    return subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)


def profile(path, surname, name, date, scores):
    with open(path, "w", newline="") as f:
        f.write(f"[{surname} {name}]\r\ncognome={surname}\r\nnome={name}\r\ndata={date}\r\nanni=3\r\nmesi=4\r\n")
        for n in range(1, 7):
            f.write(f"Area{n}={scores}\r\n")
        f.write("profilo=Profilo.\r\n")


class Road:
    def __init__(self, debug_file, env):
        self.debug_file = debug_file
        self.env = env
        self.seen = 0

    def said(self):
        with open(self.debug_file, encoding="utf-8", errors="replace") as f:
            lines = [CONTINUATION.sub(" ", m.group(1)) for m in SPEECH.finditer(f.read())]
        new, self.seen = lines[self.seen:], len(lines)
        return new

    def step(self, label, keys=(), settle=2.0, pause=1.0):
        for k in keys:
            if k.startswith("type:"):
                subprocess.run(["xdotool", "type", "--delay", "60", k[5:]], check=True, env=self.env)
            elif k.startswith("wait:"):
                time.sleep(float(k[5:]))
            else:
                subprocess.run(["xdotool", "key", "--delay", "60", k], check=True, env=self.env)
            time.sleep(pause)
        time.sleep(settle)
        return self.report(label)

    def report(self, label):
        spoken = [s for s in self.said() if s.strip()]
        print(f"## {label}")
        for s in spoken:
            print(f"   «{s}»")
        sys.stdout.flush()
        return spoken


def main():
    programma = os.path.abspath(sys.argv[1])
    size = sys.argv[2] if len(sys.argv) > 2 else "1280x1024"
    work = tempfile.mkdtemp(prefix="orca-road-")
    home = os.path.join(work, "home")
    classe = os.path.join(work, "classe")
    os.makedirs(os.path.join(home, ".config"))
    os.makedirs(classe)
    os.makedirs(os.path.join(work, "run"), mode=0o700)
    profile(os.path.join(classe, "Alfa Anna.sav"), "Alfa", "Anna", "14-11-2026", "K" * 12)
    profile(os.path.join(classe, "Alfa Anna 14-04-2027.sav"), "Alfa", "Anna", "14-04-2027", "U" * 12)
    profile(os.path.join(classe, "Beta Bruno.sav"), "Beta", "Bruno", "14-11-2026", "F" * 12)
    with open(os.path.join(home, ".libao"), "w") as f:
        f.write("default_driver=null\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_RUNTIME_DIR=os.path.join(work, "run"), LANG="it_IT.UTF-8", LC_ALL="it_IT.UTF-8",
               LANGUAGE="it", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_PLATFORM", None)
    # speech-dispatcher's own settings, with the sound going nowhere.
    conf = os.path.join(home, ".config", "speech-dispatcher")
    shutil.copytree("/etc/speech-dispatcher", conf)
    with open(os.path.join(conf, "speechd.conf"), "a") as f:
        f.write('\nAudioOutputMethod "libao"\n')

    procs = []
    display = ":57"
    procs.append(run(["Xvfb", display, "-screen", "0", size + "x24", "-nolisten", "tcp"]))
    time.sleep(1.5)
    env["DISPLAY"] = display
    out = subprocess.run(["dbus-launch", "--sh-syntax"], env=env, capture_output=True, text=True).stdout
    for name, value in re.findall(r"(\w+)='?([^';\n]*)'?;", out):
        env[name] = value
    procs.append(run(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env))
    time.sleep(1)
    procs.append(run(["openbox"], env=env))
    time.sleep(1)
    debug = os.path.join(work, "orca.txt")
    procs.append(run(["orca", "--replace", f"--debug-file={debug}"], env=env))
    time.sleep(6)
    road = Road(debug, env)
    app = None

    try:
        only = os.environ.get("ORCA_ROAD_ONLY", "")
        if only != "2":
            app = first_road(road, programma, env)
            app.terminate()
            app.wait()
            time.sleep(2)
            road.said()
        if only != "1":
            app = second_road(road, programma, env, work, classe)
            app.terminate()
            app.wait()
    finally:
        if app:
            app.kill()
        for p in reversed(procs):
            p.terminate()
        # Never "kill 0": that would be this script's own process group.
        if env.get("DBUS_SESSION_BUS_PID", "").isdigit():
            subprocess.run(["kill", env["DBUS_SESSION_BUS_PID"]], stderr=subprocess.DEVNULL)
        if os.environ.get("ORCA_ROAD_KEEP"):
            shutil.copy(debug, os.environ["ORCA_ROAD_KEEP"])
        shutil.rmtree(work, ignore_errors=True)


def first_road(road, programma, env):
        app = run(["./velmora"], cwd=programma, env=env)
        road.step("Avvio", settle=5)
        road.step("Inserimento dati: le domande sulla stampa", ["Return"], settle=3)
        road.step("No, No: i dati dell'alunno", ["Escape", "wait:2", "Escape"], settle=3)
        road.step("Nome, cognome, età", ["type:Anna", "Tab", "type:Rossi", "Tab", "type:3", "Tab", "type:5", "Tab"])
        road.step("Data di nascita, OK", ["Tab", "Tab"])
        road.step("Primo campo", ["Return"], settle=2.5)
        road.step("Punteggio: Su, Su, Giù", ["Up", "Up", "Down"])
        road.step("Punteggio scritto: 5", ["ctrl+a", "type:5"])
        keys = []
        for _ in range(11):
            keys += ["Tab", "type:15"]
        road.step("Altri punteggi", keys + ["Tab"], pause=0.4)
        road.step("OK: risultato dell'area", ["Return"], settle=3)
        road.step("Frecce sul risultato", ["Down", "Down", "Down"])
        for area in range(2, 6):
            road.step(f"Prosegui: campo {area}", ["Return"], settle=2.5)
            keys = []
            for _ in range(12):
                keys += ["type:15", "Tab"]
            road.step(f"Risultato del campo {area}", keys + ["Return"], settle=3, pause=0.3)
        road.step("Prosegui: istogramma", ["Return"], settle=3)
        road.step("Frecce sull'istogramma (Su)", ["Up", "Up", "Up"])
        road.step("Tab a Fine / Salva profilo", ["Tab"] * 4)
        road.step("Fine / Salva profilo: la domanda", ["Return"], settle=3)
        road.step("Sì: il salvataggio", ["Return"], settle=3)
        road.step("Tab a OK", ["Tab"] * 3)
        road.step("OK: il file salvato", ["Return"], settle=3)
        road.step("Invio: la schermata iniziale", ["Return"], settle=3)
        return app


def second_road(road, programma, env, work, classe):
        os.makedirs(os.path.join(work, "run2"), mode=0o700)
        env2 = dict(env, XDG_RUNTIME_DIR=os.path.join(work, "run2"))
        files = sorted(os.path.join(classe, f) for f in os.listdir(classe))
        app = run(["./velmora"] + files, cwd=programma, env=env2)
        time.sleep(4)
        # The printing questions, if they come, are answered No, one at a time as each shows.
        for _ in range(4):
            if subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velmora 3 - "], env=env,
                              stdout=subprocess.DEVNULL).returncode == 0:
                break
            subprocess.run(["xdotool", "key", "Escape"], env=env)
            time.sleep(2)
        road.step("Avvio con tre profili: la scelta dei profili", settle=3)
        road.step("Giù nell'elenco dei profili", ["Down"])
        road.step("Su, Maiuscole+Giù: selezione", ["Up", "shift+Down", "shift+Down"])
        road.step("Tab a OK", ["Tab", "Tab"])
        road.step("OK: verifica", ["Return"], settle=3)
        road.step("Frecce sulla verifica", ["Down", "Down", "Down"])
        road.step("Tab nella verifica", ["Tab", "Tab", "Tab", "Tab"])
        road.step("Tab ai pulsanti", ["Tab", "Tab", "Tab", "Tab"])
        road.step("Sezione", ["Return"], settle=3)
        road.step("Frecce nella tabella", ["Down", "Right"])
        road.step("Tab a Confronto", ["Tab"])
        road.step("Confronto", ["Return"], settle=3)
        road.step("Frecce nel confronto", ["Down", "Right"])
        road.step("Tab a Documento di passaggio", ["Tab"] * 3)
        road.step("Documento di passaggio", ["Return"], settle=4)
        road.step("Esc: nessun documento", ["Escape"], settle=3)
        road.step("Indietro alla sezione", ["Escape"], settle=3)
        road.step("Tab a Documento", ["Tab"] * 4)
        road.step("Documento per la famiglia", ["Return"], settle=4)
        road.step("Esc: nessun documento", ["Escape"], settle=3)
        road.step("Maiuscole+Tab alla tabella, ordine per colonna (Ctrl+Giù)", ["shift+Tab"] * 4 + ["ctrl+Down"])
        road.step("Indietro", ["Escape"])
        return app


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Prints what a screen reader finds in the running Velmora: the accessibility tree of its
windows through AT-SPI, one object a line (role, name, description, and "hidden" for objects a
reader skips). Steps given on the command line are carried out first, as a reader's user would:
pressing a button, typing into a field, choosing the answer of a message box.

Needs python3-pyatspi and at-spi2-core. On a machine without a desktop:

    xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- sh -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        sleep 1
        cd /path/to/programma && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./velmora &
        sleep 3
        /usr/bin/python3 tools/a11y_tree.py press:"Inserimento dati" press:No press:No \\
            type:Nome=Anna type:Cognome=Rossi type:anni=3 type:mesi=5 press:OK'

Objects that are not showing (other screens, shadows of captions) are left out; with --all
they are listed too, marked "[hidden]".

Steps: press:NAME presses the first showing object so named; type:NAME=TEXT replaces the text
of the first showing editable object so named; wait:SECONDS pauses. Only showing objects are
searched, so the button of a message box is found before a hidden one of the same name.
"""
import sys
import time

import pyatspi


def find_application(name, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and (app.name or "").lower().startswith(name):
                return app
        time.sleep(0.3)
    sys.exit("no application named %r on the accessibility bus" % name)


def showing(obj):
    states = obj.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def walk(obj, depth=0):
    yield obj, depth
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(app, name, editable=False):
    for obj, _ in walk(app):
        if obj.name != name or not showing(obj):
            continue
        if editable and obj.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT):
            continue
        return obj
    sys.exit("nothing showing is named %r" % name)


def press(app, name):
    obj = find(app, name)
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "SetFocus"):
            action.doAction(i)
            return
    action.doAction(0)


def type_text(app, name, text):
    obj = find(app, name, editable=True)
    editable = obj.queryEditableText()
    editable.setTextContents(text)


def print_tree(obj, everything, depth=0):
    if depth > 0 and not showing(obj) and not everything:
        return
    role = obj.getRoleName()
    hidden = "" if showing(obj) else "  [hidden]"
    line = "%s%s: %r" % ("  " * depth, role, obj.name)
    if obj.description:
        line += " - %r" % obj.description
    try:
        text = obj.queryText()
        value = text.getText(0, min(text.characterCount, 80))
        if value and value != obj.name:
            line += "  text=%r" % value
    except NotImplementedError:
        pass
    print(line + hidden)
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            print_tree(child, everything, depth + 1)


def main(argv):
    everything = "--all" in argv
    argv = [a for a in argv if a != "--all"]
    app = find_application("velmora")
    for step in argv:
        kind, _, rest = step.partition(":")
        if kind == "press":
            press(app, rest)
        elif kind == "type":
            name, _, text = rest.partition("=")
            type_text(app, name, text)
        elif kind == "wait":
            time.sleep(float(rest))
            continue
        else:
            sys.exit("unknown step %r" % step)
        time.sleep(0.5)  # let the program handle it before the next step
    print_tree(app, everything)


if __name__ == "__main__":
    main(sys.argv[1:])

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

Steps that drive the keyboard and check what a screen reader is told (they need xdotool):
key:KEYS presses keys as xdotool names them ("Tab", "ctrl+Down"); text:TEXT types it;
focus:NAME checks that exactly one object of the program claims the focus, that it shows and
that it is so named (focus:NAME~PART: its name contains PART); role:ROLE checks the focused
object's role name; value:N checks that the focused object's value was announced as N since the
previous step; within:NAME checks that the focused object lies in a showing object so named (the
screen a reader says on the way in); frame:TITLE checks the active window's title. A failed check
prints what was found and ends with status 1, after the tree.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

heard_values = []  # (object, value) of the value changes announced since the last step


def on_value(event):
    try:
        heard_values.append((event.source, event.source.queryValue().currentValue))
    except Exception:  # the object may be gone already
        pass


def pump(seconds):
    """Lets the events of the next seconds arrive."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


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


CELLS = (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL)


def focused_objects(app):
    """Objects that claim the focus. Qt 6.4 marks the current item of every list and table
    focused, whether or not the list has the focus: such an item counts only in a focused list."""
    found = []
    for obj, _ in walk(app):
        if not obj.getState().contains(pyatspi.STATE_FOCUSED):
            continue
        if obj.getRole() in CELLS and not (obj.parent and obj.parent.getState().contains(pyatspi.STATE_FOCUSED)):
            continue
        found.append(obj)
    # A focused list with its focused current item is one place.
    return [o for o in found if not (o.getRole() not in CELLS and any(c.parent == o for c in found))]


class CheckFailed(Exception):
    pass


def the_focused(app):
    """The one object that claims the focus, which must show."""
    found = focused_objects(app)
    if len(found) != 1 or not showing(found[0]):
        raise CheckFailed("focused: %s" % ", ".join(
            "%s %r%s" % (o.getRoleName(), o.name, "" if showing(o) else " [hidden]") for o in found))
    return found[0]


def check(app, kind, expected):
    if kind == "focus":
        obj = the_focused(app)
        name = obj.name or ""
        if "~" in expected:
            ok = expected.partition("~")[2] in name
        else:
            ok = name == expected
        if not ok:
            raise CheckFailed("focus on %s %r, expected %r" % (obj.getRoleName(), name, expected))
    elif kind == "role":
        obj = the_focused(app)
        if obj.getRoleName() != expected:
            raise CheckFailed("focused %r is a %s, expected %s" % (obj.name, obj.getRoleName(), expected))
    elif kind == "value":
        obj = the_focused(app)
        values = [v for o, v in heard_values if o == obj]
        if not values or values[-1] != float(expected):
            raise CheckFailed("values announced for %r: %s, expected %s last" % (obj.name, values, expected))
    elif kind == "within":
        obj = the_focused(app)
        parent = obj.parent
        while parent is not None and not (parent.name == expected and showing(parent)):
            parent = parent.parent
        if parent is None:
            raise CheckFailed("focused %r lies in no showing object named %r" % (obj.name, expected))
    elif kind == "frame":
        frames = [w for w in app if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE)]
        if not frames or frames[0].name != expected or frames[0].getRole() != pyatspi.ROLE_FRAME:
            raise CheckFailed("active window: %s" % ", ".join("%s %r" % (w.getRoleName(), w.name) for w in frames))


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
    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    failure = None
    for step in argv:
        kind, _, rest = step.partition(":")
        try:
            if kind == "press":
                press(app, rest)
            elif kind == "type":
                name, _, text = rest.partition("=")
                type_text(app, name, text)
            elif kind == "key":
                del heard_values[:]
                subprocess.run(["xdotool", "key", "--delay", "80"] + rest.split(), check=True)
            elif kind == "text":
                del heard_values[:]
                subprocess.run(["xdotool", "type", "--delay", "80", rest], check=True)
            elif kind == "wait":
                pump(float(rest))
                continue
            elif kind in ("focus", "role", "value", "within", "frame"):
                # The program may still be on its way there (a window given back the keyboard by
                # the window manager): a few seconds' grace before a check fails.
                end = time.time() + 4
                while True:
                    try:
                        check(app, kind, rest)
                        break
                    except CheckFailed:
                        if time.time() > end:
                            raise
                        pump(0.3)
                print("ok  %s" % step)
                continue
            else:
                sys.exit("unknown step %r" % step)
        except CheckFailed as e:
            failure = "FAILED %s: %s" % (step, e)
            print(failure)
            break
        pump(0.6)  # let the program handle it before the next step
    print_tree(app, everything)
    if failure:
        sys.exit(failure)


if __name__ == "__main__":
    main(sys.argv[1:])

#!/usr/bin/python3
"""What a journey asks of a running GNOME Shell, one request per run, on the session bus.

  eval SCRIPT                  the shell's answer to SCRIPT (its Eval), on stdout
  click X Y BUTTON COUNT       the pointer to (X, Y) of the stage, then COUNT clicks of BUTTON
                               (1 left, 2 middle, 3 right), as real input through mutter's
                               remote desktop, which reaches the shell's panel and every window
  keys KEYSYM...               each key pressed and released, on the same input device
  screenshot FILE              the screen as the user sees it, into FILE (PNG)
  menu-event LABEL             the host's "clicked" for the icon's menu entry LABEL (as labelled
                               on D-Bus, "&" included), through the item's dbusmenu

Exit status 0 when the shell did it, 1 with the reason on stderr otherwise.
"""

import json
import sys
import time

from gi.repository import Gio, GLib

SHELL = ("org.gnome.Shell", "/org/gnome/Shell")
REMOTE = ("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}  # the kernel's BTN_LEFT, BTN_MIDDLE, BTN_RIGHT
# Within the toolkits' double-click time, and long enough apart for each to be a click of its own.
CLICK_GAP = 0.12


def call(bus, dest, path, interface, method, args=None, reply=None):
    return bus.call_sync(dest, path, interface, method, args,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 10000, None)


def evaluate(bus, script):
    ok, answer = call(bus, *SHELL, "org.gnome.Shell", "Eval",
                      GLib.Variant("(s)", (script,)), "(bs)").unpack()
    if not ok:
        raise RuntimeError("the shell refused the script: " + answer)
    return answer


def items(bus):
    """The registered StatusNotifierItems, as (bus name, object path)."""
    found = call(bus, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                 "org.freedesktop.DBus.Properties", "Get",
                 GLib.Variant("(ss)", ("org.kde.StatusNotifierWatcher",
                                       "RegisteredStatusNotifierItems")), "(v)").unpack()[0]
    for entry in found:
        name, _, path = entry.partition("/")
        yield name.rstrip("@"), "/" + path if path else "/StatusNotifierItem"


def menu_event(bus, label):
    for name, path in items(bus):
        menu = call(bus, name, path, "org.freedesktop.DBus.Properties", "Get",
                    GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", "Menu")),
                    "(v)").unpack()[0]
        _, layout = call(bus, name, menu, "com.canonical.dbusmenu", "GetLayout",
                         GLib.Variant("(iias)", (0, -1, ["label"])), "(u(ia{sv}av))").unpack()
        for entry in layout[2]:
            entry_id, properties, _ = entry
            if properties.get("label") == label:
                call(bus, name, menu, "com.canonical.dbusmenu", "Event",
                     GLib.Variant("(isvu)", (entry_id, "clicked", GLib.Variant("i", 0), 0)))
                return
    raise RuntimeError("no menu entry " + label)


def pointer(bus):
    x, y = evaluate(bus, "global.get_pointer().slice(0, 2).join(' ')").strip('"').split()
    return int(x), int(y)


class RemoteInput:
    """A remote desktop session of the shell's compositor: its virtual pointer and keyboard."""

    def __init__(self, bus):
        self.bus = bus
        self.path = call(bus, *REMOTE, "org.gnome.Mutter.RemoteDesktop", "CreateSession",
                         None, "(o)").unpack()[0]
        self.session("Start")

    def session(self, method, args=None):
        call(self.bus, REMOTE[0], self.path, "org.gnome.Mutter.RemoteDesktop.Session", method,
             args)

    def move_to(self, x, y):
        # Relative motion is all a session without a screen cast may send: steps until the
        # shell's own pointer is there.
        for _ in range(20):
            px, py = pointer(self.bus)
            if (px, py) == (x, y):
                return
            self.session("NotifyPointerMotionRelative", GLib.Variant("(dd)", (x - px, y - py)))
            time.sleep(0.02)
        raise RuntimeError(f"the pointer did not reach {x},{y}")

    def click(self, button, count):
        for i in range(count):
            if i:
                time.sleep(CLICK_GAP)
            self.session("NotifyPointerButton", GLib.Variant("(ib)", (BUTTONS[button], True)))
            self.session("NotifyPointerButton", GLib.Variant("(ib)", (BUTTONS[button], False)))

    def key(self, keysym):
        self.session("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, True)))
        self.session("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, False)))

    def stop(self):
        self.session("Stop")


def main(argv):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    request = argv[1]
    if request == "eval":
        answer = json.loads(evaluate(bus, argv[2]))
        print(answer if isinstance(answer, str) else json.dumps(answer))
    elif request == "click":
        x, y, button, count = (int(a) for a in argv[2:6])
        remote = RemoteInput(bus)
        remote.move_to(x, y)
        # A client sees the pointer arrive before the press, as under a hand.
        time.sleep(0.1)
        remote.click(button, count)
        # The events are on their way once the calls returned; the session ending with them
        # would release what is still pressed.
        time.sleep(0.05)
        remote.stop()
    elif request == "keys":
        remote = RemoteInput(bus)
        for name in argv[2:]:
            remote.key(int(name, 0))
        time.sleep(0.05)
        remote.stop()
    elif request == "menu-event":
        menu_event(bus, argv[2])
    elif request == "screenshot":
        # The shell takes screenshots only for the screenshot tool's name.
        owned = call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                     "org.freedesktop.DBus", "RequestName",
                     GLib.Variant("(su)", ("org.gnome.Screenshot", 4)), "(u)").unpack()[0]
        if owned != 1:
            raise RuntimeError("org.gnome.Screenshot is taken")
        ok, _ = call(bus, SHELL[0], SHELL[1] + "/Screenshot", "org.gnome.Shell.Screenshot",
                     "Screenshot",
                     GLib.Variant("(bbs)", (False, False, argv[2])), "(bs)").unpack()
        if not ok:
            raise RuntimeError("the shell took no screenshot")
    else:
        raise RuntimeError("unknown request " + request)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except (RuntimeError, GLib.Error, IndexError, ValueError) as error:
        # On standard output too: the test reads only that.
        print(error)
        print(error, file=sys.stderr)
        sys.exit(1)

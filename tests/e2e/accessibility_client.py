"""Reads a running program over the desktop accessibility bus, as a screen reader does.

  tree APP                      every node of the application: depth, role, name, description, value,
                                states, actions
  act APP ROLE NAME ACTION      does the action on the node, then prints the change events that
                                followed it (name and value changes) and the tree again
  set APP ROLE NAME VALUE       sets the node's value the same way
  places APP                    every showing node: role, name, description and its extents on
                                the screen (x, y, width, height), as a tool that clicks it reads them

A role is written as the words of its AT-SPI constant (ROLE_PUSH_BUTTON: "push button"), which
stay the same while the names the toolkit and the library give it change between versions.
Lines are tab-separated, on standard output (errors too, for the test to show). The application is
waited for up to WAIT seconds (environment, default 10); an application, node or action that is not
there exits with status 2.
"""
import os
import sys
import traceback

import pyatspi
from gi.repository import GLib

WAIT = float(os.environ.get("WAIT", "10"))
# Events are read until this long after the last one: a change sets off a burst of them.
QUIET_MS = 1500
EVENTS = ("object:property-change:accessible-name", "object:property-change:accessible-value")


def fail(message):
    print(message)
    sys.exit(2)


def find_application(name):
    deadline = GLib.get_monotonic_time() + WAIT * 1e6
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        if GLib.get_monotonic_time() > deadline:
            names = [app.name for app in desktop if app is not None]
            fail("no application named %r on the accessibility bus, which has %r" % (name, names))
        GLib.usleep(100000)


def walk(node, depth=0):
    """Every node under `node`; a window that went away while read (a tooltip) is passed over."""
    yield depth, node
    for i in range(safely(lambda: node.childCount) or 0):
        child = safely(lambda: node.getChildAtIndex(i))
        if child:
            yield from walk(child, depth + 1)


def value_of(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return ""
    number = value.currentValue
    return str(int(number)) if number == int(number) else str(number)


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def states_of(node):
    states = node.getState()
    wanted = (("focused", pyatspi.STATE_FOCUSED), ("focusable", pyatspi.STATE_FOCUSABLE),
              ("showing", pyatspi.STATE_SHOWING))
    return [word for word, state in wanted if states.contains(state)]


def safely(read):
    """A property the node does not offer reads as empty (the application root lacks some)."""
    try:
        return read()
    except GLib.GError:
        return ""


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", "\\n")


def role_of(node):
    try:
        constant = str(pyatspi.Role(int(node.getRole())))
    except KeyError:  # a role newer than the bindings: only the library's name is known
        return node.getRoleName()
    return constant[len("ROLE_"):].lower().replace("_", " ")


def print_tree(app):
    for depth, node in walk(app):
        try:
            fields = [role_of(node), clean(node.name), clean(safely(lambda: node.description)),
                      value_of(node), ",".join(states_of(node)), ",".join(actions_of(node))]
        except GLib.GError:
            continue
        print("\t".join(["node", str(depth)] + fields))


def print_places(app):
    for _, node in walk(app):
        try:
            if not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            fields = [role_of(node), clean(node.name), clean(safely(lambda: node.description))]
        except (GLib.GError, NotImplementedError):
            continue
        print("\t".join(["place"] + fields + [str(n) for n in (box.x, box.y, box.width, box.height)]))


def find_node(app, role, name):
    for _, node in walk(app):
        if safely(lambda: role_of(node)) == role and safely(lambda: node.name) == name:
            return node
    fail("no %s named %r" % (role, name))
    return None


def change_and_listen(app, change):
    """Runs change() inside the event loop and prints the events that follow it."""
    seen = []
    loop = GLib.MainLoop()
    quiet = [None]

    def stop():
        loop.quit()
        return False

    def on_event(event):
        source = event.source
        # What a screen reader then speaks: the source's name or value as it now reads.
        detail = source.name if event.type.endswith("accessible-name") else value_of(source)
        seen.append((event.type.split(":")[-1], role_of(source), clean(str(detail))))
        if quiet[0] is not None:
            GLib.source_remove(quiet[0])
        quiet[0] = GLib.timeout_add(QUIET_MS, stop)

    for kind in EVENTS:
        pyatspi.Registry.registerEventListener(on_event, kind)

    def start():
        change()
        quiet[0] = GLib.timeout_add(int(WAIT * 1000), stop)
        return False

    GLib.idle_add(start)
    loop.run()
    for kind in EVENTS:
        pyatspi.Registry.deregisterEventListener(on_event, kind)
    for event in seen:
        print("\t".join(("event",) + event))
    print_tree(app)


def main(argv):
    if len(argv) < 3:
        fail(__doc__)
    command, app_name = argv[1], argv[2]
    app = find_application(app_name)
    if command == "tree":
        print_tree(app)
    elif command == "places":
        print_places(app)
    elif command == "act" and len(argv) == 6:
        node = find_node(app, argv[3], argv[4])
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if argv[5] not in names:
            fail("no action %r among %s" % (argv[5], names))
        change_and_listen(app, lambda: action.doAction(names.index(argv[5])))
    elif command == "set" and len(argv) == 6:
        node = find_node(app, argv[3], argv[4])
        value = node.queryValue()
        change_and_listen(app, lambda: setattr(value, "currentValue", float(argv[5])))
    else:
        fail(__doc__)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except Exception:  # the test shows only standard output: the failure goes there too
        traceback.print_exc(file=sys.stdout)
        sys.exit(1)

#!/usr/bin/python3
# Reads the accessible tree of a running program through AT-SPI, for the screen-reader tests.
#   accessible_tree.py PID tree           prints "role<TAB>name<TAB>states" per object, indented
#   accessible_tree.py PID find ROLE NAME  exits 0 when the main window holds that object
#   accessible_tree.py PID act ROLE NAME ACTION [N]  runs that action of the N-th such object
#   accessible_tree.py PID listen NAME...  prints "ready" once listening, then "role<TAB>name" per
#                                          name the program announces; exits 0 once every NAME
#                                          was announced, 1 when they were not within a minute
# The main window is the application's frame that is showing; popups are listed after it.
import sys

import pyatspi


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def states(node):
    s = node.getState()
    names = []
    for state, word in ((pyatspi.STATE_FOCUSABLE, "focusable"), (pyatspi.STATE_FOCUSED, "focused"),
                        (pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_SELECTED, "selected"),
                        (pyatspi.STATE_SHOWING, "showing"), (pyatspi.STATE_SENSITIVE, "sensitive")):
        if s.contains(state):
            names.append(word)
    return ",".join(names)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def matches(app, role, name):
    return [node for node, _ in walk(app)
            if node.getRoleName() == role and node.name == name and showing(node)]


def listen(pid, wanted):
    from gi.repository import GLib

    wanted, heard = set(wanted), set()

    def on_renamed(event):
        try:
            if event.source.get_application().get_process_id() != pid:
                return
            name = " ".join((event.source.name or "").split())
            role = event.source.getRoleName()
        except Exception:  # the object went away meanwhile
            return
        print("%s\t%s" % (role, name), flush=True)
        heard.add(name)
        if wanted <= heard:
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_renamed, "object:property-change:accessible-name")
    GLib.timeout_add_seconds(60, lambda: pyatspi.Registry.stop())
    print("ready", flush=True)
    pyatspi.Registry.start()
    return 0 if wanted <= heard else 1


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    if app is None:
        print("no application with process id %d on the accessibility bus" % pid, file=sys.stderr)
        return 2
    if command == "tree":
        only_showing = len(sys.argv) > 3 and sys.argv[3] == "showing"
        for node, depth in walk(app):
            if only_showing and depth > 1 and not showing(node):
                continue
            print("%s%s\t%s\t%s" % ("  " * depth, node.getRoleName(), node.name, states(node)))
        return 0
    if command == "listen":
        return listen(pid, sys.argv[3:])
    role, name = sys.argv[3], sys.argv[4]
    found = matches(app, role, name)
    if command == "find":
        return 0 if found else 1
    if not found:
        print("no showing %s named %r" % (role, name), file=sys.stderr)
        return 1
    if command == "act":
        wanted = sys.argv[5]
        index = int(sys.argv[6]) if len(sys.argv) > 6 else 0
        if index >= len(found):
            print("only %d showing %s named %r" % (len(found), role, name), file=sys.stderr)
            return 1
        action = found[index].queryAction()
        for i in range(action.nActions):
            if action.getName(i) == wanted:
                return 0 if action.doAction(i) else 1
        print("%s %r has no action %r" % (role, name, wanted), file=sys.stderr)
        return 1
    print("unknown command " + command, file=sys.stderr)
    return 2


sys.exit(main())

#!/usr/bin/python3
"""Prints what a screen reader finds in the running deck: one line per named object, as
role<TAB>name<TAB>value (the value empty where there is none). Waits up to 10 s for the deck."""
import sys
import time

import pyatspi


def find_deck():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "tarvina":
                return app
        time.sleep(0.1)
    return None


def walk(node, out):
    try:
        name = node.name
        role = node.getRoleName()
        try:
            value = node.queryValue()
            shown = "%g [%g..%g]" % (value.currentValue, value.minimumValue, value.maximumValue)
        except NotImplementedError:
            shown = ""
        if name:
            out.append("%s\t%s\t%s" % (role, name, shown))
        for child in node:
            if child is not None:
                walk(child, out)
    except Exception as e:  # an object may go away while it is read
        print("# skipped: %s" % e, file=sys.stderr)


deck = find_deck()
if deck is None:
    print("the deck is not on the accessibility bus", file=sys.stderr)
    sys.exit(1)
lines = []
walk(deck, lines)
print("\n".join(lines))

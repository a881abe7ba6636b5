"""Runs the desktop's screen reader for a test: its own launcher, changed in two ways only. The debug
file, the record of everything it says, is written line by line, so that a test reads each step's
speech as soon as it is said; and the launcher's refusal to start beside another screen reader of
the same user is off, since tests run side by side, each on a bus of its own.

Arguments are the launcher's (--debug-file=LOG ...).
"""
import sys

LAUNCHER = "/usr/bin/orca"
CHANGES = (
    ("debug.debugFile = open(args.debug_file, 'w')",
     "debug.debugFile = open(args.debug_file, 'w', buffering=1)"),
    ("    if otherOrcas():\n", "    if False:\n"),
)

with open(LAUNCHER, encoding="utf-8") as launcher:
    source = launcher.read()
for old, new in CHANGES:
    if source.count(old) != 1:
        sys.exit("%s no longer reads as expected: %r" % (LAUNCHER, old))
    source = source.replace(old, new)
sys.argv[0] = LAUNCHER
exec(compile(source, LAUNCHER, "exec"), {"__name__": "__main__", "__file__": LAUNCHER})

#!/usr/bin/python3
"""Runs the installed Orca as `orca --debug-file LOG --user-prefs PREFS` does, with its log
line-buffered: logged-orca.py LOG PREFS.

Orca's own start opens the log block-buffered, so what it said shows only kilobytes later, or
when a key makes it say more. It also refuses to start beside another Orca of the same user,
which a private session bus does not need.
"""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402  (after the log: importing it already logs)

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())

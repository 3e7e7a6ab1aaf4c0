#!/usr/bin/python3
"""Under Wine with openbox, バージョン brings an About window that lies behind the main window
to the front. Run by run-under-wine as its driver, on the X server of DISPLAY:

wine-raise.py WINE-RUN [DRIVER-ARGS...] -- GAME.EXE

The window manager stacks the windows; the game's own idea of their order does not follow when
the user raises the main window, which is done here as a pager or taskbar does it.
"""
import os
import subprocess
import sys
import time

from Xlib import Xatom

from xdesktop import ABOUT, Checks, Screen, stop, wait


def main():
    wine_run, game = sys.argv[1], sys.argv[-1]
    screen = Screen(os.environ["DISPLAY"])
    children = []
    check = Checks()

    def stacking():
        prop = screen.root.get_full_property(screen.atom("_NET_CLIENT_LIST_STACKING"),
                                             Xatom.WINDOW)
        names = {window.id: name for name, window in screen.top_levels().items()}
        return [names.get(i) for i in (prop.value if prop else []) if names.get(i)]

    def on_top(name):
        order = stacking()
        return bool(order) and order[-1] == name and len(order) >= 2

    try:
        if not check(screen.openbox(children), "openbox runs"):
            return 1
        game_process = subprocess.Popen([wine_run, game])
        children.append(game_process)
        if not check(wait(lambda: "Form1" in screen.top_levels(), 90), "Form1 appears"):
            return 1
        time.sleep(1)
        screen.open_about()
        if not check(wait(lambda: ABOUT in screen.top_levels(), 10) and
                     wait(lambda: on_top(ABOUT), 5), "バージョン opens the About window in front"):
            return 1
        for attempt in ("once", "twice"):
            form1 = screen.top_levels()["Form1"]
            screen.client_message(form1, "_NET_ACTIVE_WINDOW", [2, 0, 0])
            if not check(wait(lambda: on_top("Form1"), 5),
                         f"the main window raised over it ({attempt})"):
                return 1
            time.sleep(0.5)
            screen.open_about()
            check(wait(lambda: on_top(ABOUT), 5),
                  f"バージョン brings it back in front (top first: {', '.join(reversed(stacking()))})")
        check(game_process.poll() is None, "the game runs on")
        return 1 if check.failures else 0
    finally:
        stop(children)


if __name__ == "__main__":
    sys.exit(main())

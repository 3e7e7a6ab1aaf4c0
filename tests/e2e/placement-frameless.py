#!/usr/bin/env python3
"""A window manager that draws no frames still leaves the window to the user.

placement-frameless.py GAME

On a private Xvfb the test plays that window manager itself: it reparents nothing and sets the
game's _NET_FRAME_EXTENTS to none at all, then moves the window partly off the screen, as a
user's drag would. Before the extents are set the game still fits itself onto the work area
(the check that a snap back shows); once they are, the frame is known and the place it was
dragged to must be kept.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import Xatom

from xdesktop import Checks, Screen, private_home, start_xvfb, stop, wait

SIZE = (1280, 1024)


def moved_to(screen, window, x, y):
    """Moves the window as a window manager would, and where it is a second later."""
    window.configure(x=x, y=y)
    screen.d.sync()
    time.sleep(1.0)
    return screen.client_box(window)


def main():
    game = os.path.abspath(sys.argv[1])
    top = tempfile.mkdtemp()
    log = open(os.path.join(top, "x.log"), "a")
    check = Checks()
    server, name = start_xvfb(SIZE, log)
    children = [server]
    try:
        env = dict(os.environ, DISPLAY=name, **private_home(top))
        for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                    "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"):
            env.pop(key, None)
        screen = Screen(name)
        children.append(subprocess.Popen([game], env=env))
        if not wait(lambda: "Form1" in screen.top_levels()):
            check(False, "Form1 never appeared")
            return 1
        time.sleep(1.0)
        form = screen.top_levels()["Form1"]
        _, y, w, h = screen.client_box(form)
        off = SIZE[0] - w // 2  # half of it past the right edge

        # No window manager has spoken yet: the game keeps itself on the screen.
        x, _, _, _ = moved_to(screen, form, off, y)
        check(x + w <= SIZE[0], f"before any frame extents a move off the screen is fitted back "
              f"(x {x}, width {w})")

        # The window manager says the window has no frame, and the user drags it.
        form.change_property(screen.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32, [0, 0, 0, 0])
        screen.d.sync()
        time.sleep(0.5)
        for place in ((off, y), (-w // 2, y + 40), (off, SIZE[1] - h // 2)):
            got = moved_to(screen, form, *place)
            check(got[:2] == place, f"with the frame known as none, a drag to {place} is kept "
                  f"(at {got[:2]})")
        if children[-1].poll() is not None:
            check(False, f"the game ended with status {children[-1].returncode}")
        return 1 if check.failures else 0
    finally:
        stop(children)
        log.close()
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

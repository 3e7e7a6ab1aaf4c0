#!/usr/bin/env python3
"""Both windows open with their frames inside the work area, on private X servers.

placement.py GAME

Each case starts its own Xvfb of a given size, optionally openbox and a dock along the bottom
(a window with _NET_WM_STRUT_PARTIAL, as a panel is), then the game at a scale factor. The
About window is opened with the keyboard. Each window's frame is its client area grown by
_NET_FRAME_EXTENTS; it must lie inside _NET_WORKAREA (the screen without a window manager).
Where the stored place fits, it is kept.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X

from xdesktop import ABOUT, DOCK_HEIGHT, Checks, Screen, private_home, start_xvfb, stop, wait

# The client areas' stored places at scale 1, in pixels (Form1's is its board's, below the
# menu bar).
STORED = {"Form1": (296, 295), ABOUT: (456, 276)}

# name, screen, scale, window manager and dock
CASES = [
    ("openbox, panel, 1280x1024 at 3", (1280, 1024), "3", True),
    ("openbox, panel, 1920x1080 at 3", (1920, 1080), "3", True),
    ("openbox, panel, 1280x1024 at 2.5", (1280, 1024), "2.5", True),
    ("no window manager, 1280x1024 at 3", (1280, 1024), "3", False),
    ("openbox, panel, 1280x1024 at 1: the stored places", (1280, 1024), "1", True),
]


def run_case(game, top, name, size, scale, managed):
    log = open(os.path.join(top, "x.log"), "a")
    server, name_of_display = start_xvfb(size, log)
    children = [server]
    check = Checks()
    try:
        env = dict(os.environ, DISPLAY=name_of_display, QT_SCALE_FACTOR=scale)
        for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCREEN_SCALE_FACTORS",
                    "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"):
            env.pop(key, None)
        screen = Screen(name_of_display)
        if managed:
            if not screen.openbox(children, env, log):
                check(False, f"{name}: openbox did not start")
                return 1
            dock = screen.dock(size)
            want = size[1] - DOCK_HEIGHT
            # A dock mapped while openbox is still starting can go unseen: map it once more.
            if not wait(lambda: screen.work_area(size)[3] == want):
                dock.unmap()
                dock.map()
                screen.d.sync()
            if not wait(lambda: screen.work_area(size)[3] == want, 30):
                check(False, f"{name}: the dock took no room: {screen.work_area(size)}")
                return 1
        children.append(subprocess.Popen([game], env=env))
        if not wait(lambda: "Form1" in screen.top_levels()):
            check(False, f"{name}: Form1 never appeared")
            return 1
        time.sleep(0.5)
        if not managed:
            # No window manager to give it the focus.
            screen.d.set_input_focus(screen.top_levels()["Form1"], X.RevertToParent,
                                     X.CurrentTime)
            screen.d.sync()
            time.sleep(0.3)
        screen.open_about()
        if not wait(lambda: ABOUT in screen.top_levels()):
            check(False, f"{name}: the About window never appeared")
            return 1
        # Let the window manager's frame and any move after it settle.
        time.sleep(1.5)
        area = screen.work_area(size)
        ax, ay, aw, ah = area
        windows = screen.top_levels()
        for title in STORED:
            x, y, w, h = screen.client_box(windows[title])
            left, right, top_, bottom = screen.cardinals(windows[title],
                                                         "_NET_FRAME_EXTENTS") or [0, 0, 0, 0]
            frame = (x - left, y - top_, x + w + right, y + h + bottom)
            inside = frame[0] >= ax and frame[1] >= ay and frame[2] <= ax + aw and \
                frame[3] <= ay + ah
            ok = inside
            where = ""
            if scale == "1":
                # At scale 1 both stored places fit: they are kept (Form1's board lies below
                # its menu bar, whose height the font decides).
                sx, sy = STORED[title]
                kept = x == sx and (y == sy if title != "Form1" else sy - 40 < y < sy)
                ok = ok and kept
                where = f", stored {sx},{sy}{'' if kept else ' NOT kept'}"
            check(ok, f"{name}: {title} frame {frame[0]},{frame[1]} to {frame[2]},{frame[3]} "
                  f"in work area {ax},{ay} to {ax + aw},{ay + ah}{where}")
        if children[-1].poll() is not None:
            check(False, f"{name}: the game ended with status {children[-1].returncode}")
        return check.failures
    finally:
        stop(children)
        log.close()


def main():
    game = os.path.abspath(sys.argv[1])
    top = tempfile.mkdtemp()
    os.environ.update(private_home(top))
    try:
        failures = sum(run_case(game, top, *case) for case in CASES)
    finally:
        shutil.rmtree(top, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

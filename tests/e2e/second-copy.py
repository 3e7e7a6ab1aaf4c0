#!/usr/bin/env python3
"""A second copy of the game opens beside the first, under openbox on a private X server.

second-copy.py GAME

The first copy's main window opens at its stored place; the second's opens a title bar's height
off it, so that the player sees two windows, both frames inside the work area; the first stays
where it was.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom

from xdesktop import Checks, Screen, private_home, start_xvfb, stop, wait

SIZE = (1280, 1024)


def main_windows(screen):
    """The viewable client windows titled Form1, in the order the window manager lists them."""
    found = []
    listed = screen.root.get_full_property(screen.atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
    for window in listed.value if listed else []:
        client = screen.d.create_resource_object("window", window)
        try:
            name = client.get_full_property(screen.atom("_NET_WM_NAME"),
                                            screen.atom("UTF8_STRING"))
            viewable = client.get_attributes().map_state == X.IsViewable
        except Exception:
            continue
        if name and name.value.decode() == "Form1" and viewable:
            found.append(client)
    return found


def frame_of(screen, window):
    x, y, w, h = screen.client_box(window)
    left, right, top, bottom = screen.cardinals(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0]
    return (x - left, y - top, x + w + right, y + h + bottom), top


def main():
    game = os.path.abspath(sys.argv[1])
    top = tempfile.mkdtemp()
    os.environ.update(private_home(top))
    log = open(os.path.join(top, "x.log"), "a")
    server, name = start_xvfb(SIZE, log)
    children = [server]
    check = Checks()
    try:
        env = dict(os.environ, DISPLAY=name)
        for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                    "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"):
            env.pop(key, None)
        screen = Screen(name)
        if not screen.openbox(children, env, log):
            check(False, "openbox did not start")
            return 1
        children.append(subprocess.Popen([game], env=env))
        if not wait(lambda: len(main_windows(screen)) == 1, 30):
            check(False, "the first copy's Form1 never appeared")
            return 1
        time.sleep(1.5)
        first = main_windows(screen)[0]
        before, title_bar = frame_of(screen, first)
        children.append(subprocess.Popen([game], env=env))
        if not wait(lambda: len(main_windows(screen)) == 2, 30):
            check(False, "the second copy's Form1 never appeared")
            return 1
        time.sleep(1.5)
        second = [w for w in main_windows(screen) if w.id != first.id][0]
        after, _ = frame_of(screen, first)
        frame, _ = frame_of(screen, second)
        ax, ay, aw, ah = screen.work_area(SIZE)
        check(after == before, f"the first copy stays at {before[0]},{before[1]} "
              f"(now {after[0]},{after[1]})")
        check(title_bar > 0, f"openbox gives the frames a title bar ({title_bar} px)")
        check(abs(frame[0] - before[0]) >= title_bar or abs(frame[1] - before[1]) >= title_bar,
              f"the second opens at {frame[0]},{frame[1]}, a title bar off the first")
        for what, box in (("first", after), ("second", frame)):
            check(box[0] >= ax and box[1] >= ay and box[2] <= ax + aw and box[3] <= ay + ah,
                  f"the {what} frame {box} lies in the work area {ax},{ay},{aw},{ah}")
        for child in children[1:]:
            if child.poll() is not None:
                check(False, f"a copy ended with status {child.returncode}")
        return 1 if check.failures else 0
    finally:
        stop(children)
        log.close()
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

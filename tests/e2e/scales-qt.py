#!/usr/bin/env python3
"""The game under Xvfb at device-pixel ratios between 1 and 4, reached as the desktops reach them
(Xft.dpi, QT_SCALE_FACTOR): every cell of the title, of OK and the skull, and of the game-over
picture is held to artwork_scale's measure, exact at whole ratios.

scales-qt.py GAME [CASE...]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import Xatom

from scale_board import board_guess, play, x_screen
from xdesktop import Checks, Screen, private_home, start_xvfb, stop, wait

# name: (how the ratio is set, the ratio the game should draw at)
CASES = {
    "xft-144": ({"Xft.dpi": 144}, 1.5),
    "xft-168": ({"Xft.dpi": 168}, 1.75),
    "xft-288": ({"Xft.dpi": 288}, 3),
    "scale-1.25": ({"QT_SCALE_FACTOR": "1.25"}, 1.25),
    "scale-1.5": ({"QT_SCALE_FACTOR": "1.5"}, 1.5),
    "scale-2.5": ({"QT_SCALE_FACTOR": "2.5"}, 2.5),
    "scale-3": ({"QT_SCALE_FACTOR": "3"}, 3),
    "scale-4": ({"QT_SCALE_FACTOR": "4"}, 4),
}


def run_case(game, top, name, setting, ratio, check):
    log = open(os.path.join(top, f"{name}.log"), "w")
    size = (int(800 * ratio), int(600 * ratio))
    server, display_name = start_xvfb(size, log)
    os.mkdir(os.path.join(top, name))
    env = dict(os.environ, DISPLAY=display_name, **private_home(os.path.join(top, name)))
    for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"):
        env.pop(key, None)
    children = [server]
    try:
        screen = Screen(display_name)
        if "Xft.dpi" in setting:
            screen.root.change_property(Xatom.RESOURCE_MANAGER, Xatom.STRING, 8,
                                        f"Xft.dpi:\t{setting['Xft.dpi']}\n".encode())
            screen.d.sync()
        else:
            env.update(setting)
        # A window manager, to give the game the keyboard focus for its menu.
        if not check(screen.openbox(children, env, log), f"{name}: openbox runs"):
            return
        children.append(subprocess.Popen([game], env=env, stdout=log, stderr=subprocess.STDOUT))
        if not check(wait(lambda: "Form1" in screen.top_levels()), f"{name}: Form1 appears"):
            return
        time.sleep(1)
        window = screen.client_box(screen.top_levels()["Form1"])
        play(name, ratio, check, *x_screen(screen), lambda _: screen.keys("F10", "Down", "Return"),
             board_guess(window, ratio))
    finally:
        stop(children)
        log.close()


def main():
    game = os.path.abspath(sys.argv[1])
    names = sys.argv[2:] or list(CASES)
    top = tempfile.mkdtemp()
    check = Checks()
    try:
        for name in names:
            setting, ratio = CASES[name]
            run_case(game, top, name, setting, ratio, check)
    finally:
        shutil.rmtree(top, ignore_errors=True)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())

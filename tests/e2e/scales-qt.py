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

from Xlib import X, Xatom
from Xlib.ext import xtest
from PIL import Image

import artwork_scale as art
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
CLIENT_HEIGHT = 149  # the board's rows, then the client area's own colour below


def grab(screen, box):
    x, y, w, h = box
    raw = screen.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
    return Image.frombytes("RGB", (w, h), raw, "raw", "BGRX")


def click(screen, point):
    xtest.fake_input(screen.d, X.MotionNotify, x=point[0], y=point[1])
    screen.d.sync()
    time.sleep(0.1)
    for kind in (X.ButtonPress, X.ButtonRelease):
        xtest.fake_input(screen.d, kind, 1)
        screen.d.sync()


def report(check, verdicts, what):
    ok = all(v[0] for v in verdicts)
    check(ok, what)
    for passed, text in verdicts:
        if not passed:
            print(f"       {text}")
    return ok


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
        wx, wy, ww, wh = screen.client_box(screen.top_levels()["Form1"])
        guess = (wx, wy + wh - art.device_edge(ratio * CLIENT_HEIGHT / art.EDGE))
        whole = grab(screen, (0, 0) + size)
        at = art.locate(whole, art.TITLE, ratio, guess)
        span = art.board(art.TITLE, ratio).size
        box = at + span

        def board():
            return grab(screen, box)

        report(check, art.judge_board(board(), art.TITLE, ratio), f"{name}: the title")
        screen.keys("F10", "Down", "Return")
        pitch, edge = art.device_pitch(ratio), art.device_edge(ratio)
        seen = {}
        for k in range(9):
            click(screen, (at[0] + k % 3 * pitch + edge // 2, at[1] + k // 3 * pitch + edge // 2))
            time.sleep(0.4)
            shot = board()
            verdicts = {face: art.judge_cell(shot, k, face, ratio) for face in ("Image2", "Image12")}
            face = "Image12" if verdicts["Image12"][0] else "Image2"
            seen.setdefault(face, verdicts[face])
            if face == "Image12":
                break
        for face, what in (("Image2", "OK"), ("Image12", "the skull")):
            if face in seen:
                report(check, [seen[face]], f"{name}: {what}")
        check("Image12" in seen, f"{name}: a skull among the cells")
        wait(lambda: all(v[0] for v in art.judge_board(board(), art.OUT, ratio)), 6)
        report(check, art.judge_board(board(), art.OUT, ratio), f"{name}: the game-over picture")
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

"""A game played on an X screen at a device-pixel ratio, every state's cells judged by
artwork_scale: the title, OK and the skull as they come, and the game-over picture."""
import os
import time

from PIL import Image
from Xlib import X
from Xlib.ext import xtest

import artwork_scale as art
from xdesktop import wait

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


def keep(image, name, state):
    """Saves the board for a look, where SCALES_SHOTS names a folder."""
    folder = os.environ.get("SCALES_SHOTS")
    if folder:
        image.save(os.path.join(folder, f"{name.replace(' ', '-')}-{state}.png"))


def report(check, verdicts, what):
    ok = all(v[0] for v in verdicts)
    check(ok, what)
    for passed, text in verdicts:
        if not passed:
            print(f"       {text}")
    return ok


def x_screen(screen):
    """What play() takes for an X screen: the whole screen's grab, and a click at a point."""
    size = (screen.d.screen().width_in_pixels, screen.d.screen().height_in_pixels)
    return (lambda: grab(screen, (0, 0) + size)), (lambda point: click(screen, point))


def board_guess(window, ratio):
    """Where the board should lie: at the bottom left of the main window's client box."""
    wx, wy, ww, wh = window
    return (wx, wy + wh - int(CLIENT_HEIGHT * ratio + 0.5))


def play(name, ratio, check, whole_screen, click_at, start_game, guess, slack=3):
    """whole_screen() grabs the screen, click_at(point) clicks there (device pixels),
    start_game(board) chooses はじめから given the board's top-left; guess is where the board
    should be, give or take slack pixels."""
    at = art.locate(whole_screen(), art.TITLE, ratio, guess, slack)
    width, height = art.board(art.TITLE, ratio).size

    def board():
        return whole_screen().crop((at[0], at[1], at[0] + width, at[1] + height))

    shot = board()
    keep(shot, name, "title")
    report(check, art.judge_board(shot, art.TITLE, ratio), f"{name}: the title")
    start_game(at)
    pitch, edge = art.device_pitch(ratio), art.device_edge(ratio)
    seen = {}
    for k in range(9):
        click_at((at[0] + k % 3 * pitch + edge // 2, at[1] + k // 3 * pitch + edge // 2))
        time.sleep(0.5)
        shot = board()
        keep(shot, name, f"click-{k + 1}")
        verdicts = {face: art.judge_cell(shot, k, face, ratio) for face in ("Image2", "Image12")}
        face = "Image12" if verdicts["Image12"][0] else "Image2"
        seen.setdefault(face, verdicts[face])
        if face == "Image12":
            break
    for face, what in (("Image2", "OK"), ("Image12", "the skull")):
        if face in seen:
            report(check, [seen[face]], f"{name}: {what}")
    check("Image12" in seen, f"{name}: a skull among the cells")
    wait(lambda: all(v[0] for v in art.judge_board(board(), art.OUT, ratio)), 8)
    shot = board()
    keep(shot, name, "out")
    report(check, art.judge_board(shot, art.OUT, ratio), f"{name}: the game-over picture")

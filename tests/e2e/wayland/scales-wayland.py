#!/usr/bin/python3
"""The game on a headless weston whose output has a buffer scale: every cell of the title, of
OK and the skull, and of the game-over picture held to artwork_scale's measure, in the
compositor's own screenshots. run-under-weston --scale N starts it:

run-under-weston --scale N MODULE scales-wayland.py GAME N
"""
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from scale_board import board_guess, play  # noqa: E402
from xdesktop import Checks, stop, wait  # noqa: E402


def tell(command):
    with open(os.environ["WESTON_CONTROL_FIFO"], "w") as fifo:
        fifo.write(command + "\n")


def windows():
    reply = os.environ["WESTON_CONTROL_REPLY"]
    if os.path.exists(reply):
        os.remove(reply)
    tell("list -")
    wait(lambda: os.path.exists(reply), 5)
    time.sleep(0.05)
    found = {}
    with open(reply) as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 4:
                w, h = map(int, fields[1].split("x"))
                x, y = map(int, fields[2].split(","))
                found[fields[0]] = (x, y, w, h)
    return found


def screenshot():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=10)
        name = next(n for n in os.listdir(folder) if n.endswith(".png"))
        return Image.open(os.path.join(folder, name)).convert("RGB")


def main():
    game, ratio = sys.argv[1], float(sys.argv[2])
    name = f"weston at scale {sys.argv[2]}"
    check = Checks()
    env = dict(os.environ, QT_QPA_PLATFORM="wayland")
    children = [subprocess.Popen([game], env=env)]
    try:
        if not check(wait(lambda: "Form1" in windows(), 20), f"{name}: Form1 appears"):
            return 1
        time.sleep(1)  # its first frame
        x, y, w, h = windows()["Form1"]

        def whole_screen():
            tell("point 0 0")  # the pointer's sprite is in the screenshots
            time.sleep(0.3)
            return screenshot()

        def click_at(point):
            tell(f"click {round(point[0] / ratio)} {round(point[1] / ratio)}")

        def start_game(board):
            click_at((board[0] + 20 * ratio, board[1] - 12 * ratio))
            time.sleep(0.4)
            for key in ("down", "return"):
                tell(f"key {key}")
                time.sleep(0.1)

        play(name, ratio, check, whole_screen, click_at, start_game,
             board_guess((round(x * ratio), round(y * ratio), round(w * ratio), round(h * ratio)),
                         ratio), slack=8)
        return 1 if check.failures else 0
    finally:
        stop(children)


if __name__ == "__main__":
    sys.exit(main())

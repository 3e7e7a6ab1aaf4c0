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
import artwork_scale as art  # noqa: E402
from xdesktop import Checks, stop, wait  # noqa: E402

CLIENT_HEIGHT = 149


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
        tell("point 0 0")  # the pointer's sprite is in the screenshots
        time.sleep(1)
        x, y, w, h = windows()["Form1"]
        guess = (round(x * ratio), round((y + h) * ratio) - round(CLIENT_HEIGHT * ratio))
        at = art.locate(screenshot(), art.TITLE, ratio, guess, slack=8)
        size = art.board(art.TITLE, ratio).size
        logical = (at[0] / ratio, at[1] / ratio)

        def board():
            tell("point 0 0")
            time.sleep(0.3)
            return screenshot().crop((at[0], at[1], at[0] + size[0], at[1] + size[1]))

        def report(verdicts, what):
            check(all(v[0] for v in verdicts), f"{name}: {what}")
            for passed, text in verdicts:
                if not passed:
                    print(f"       {text}")

        report(art.judge_board(board(), art.TITLE, ratio), "the title")
        tell(f"click {round(logical[0] + 20)} {round(logical[1] - 12)}")
        time.sleep(0.4)
        for key in ("down", "return"):
            tell(f"key {key}")
            time.sleep(0.1)
        seen = {}
        for k in range(9):
            tell(f"click {round(logical[0] + k % 3 * art.PITCH + 25)} "
                 f"{round(logical[1] + k // 3 * art.PITCH + 25)}")
            time.sleep(0.5)
            shot = board()
            verdicts = {f: art.judge_cell(shot, k, f, ratio) for f in ("Image2", "Image12")}
            face = "Image12" if verdicts["Image12"][0] else "Image2"
            seen.setdefault(face, verdicts[face])
            if face == "Image12":
                break
        for face, what in (("Image2", "OK"), ("Image12", "the skull")):
            if face in seen:
                report([seen[face]], what)
        check("Image12" in seen, f"{name}: a skull among the cells")
        wait(lambda: all(v[0] for v in art.judge_board(board(), art.OUT, ratio)), 8)
        report(art.judge_board(board(), art.OUT, ratio), "the game-over picture")
        return 1 if check.failures else 0
    finally:
        stop(children)


if __name__ == "__main__":
    sys.exit(main())

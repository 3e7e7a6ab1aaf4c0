#!/usr/bin/python3
"""The Windows game under Wine at one density, on the X server of DISPLAY: every cell of the
title, of OK and the skull, and of the game-over picture held to artwork_scale's measure at
dpi / 96, exact at 96, 192, 288 and 384 dpi. run-under-wine starts it:

run-under-wine --dpi N PREFIX scales-wine.py GAME.EXE RATIO
  which runs: scales-wine.py WINE-RUN [OPTIONS] RATIO -- GAME.EXE
"""
import subprocess
import sys
import time

from scale_board import CLIENT_HEIGHT, click, play
from xdesktop import Checks, Screen, stop, wait


def main():
    args = sys.argv[1:]
    split = args.index("--")
    runner, options, game = args[0], args[1:split], args[split + 1:]
    ratio = float(next(a for a in options if not a.startswith("--")))
    name = f"{round(96 * ratio)} dpi"
    check = Checks()
    screen = Screen(None)
    children = [subprocess.Popen([runner] + game)]
    try:
        if not check(wait(lambda: "Form1" in screen.top_levels(), 60), f"{name}: Form1 appears"):
            return 1
        time.sleep(2)
        window = screen.client_box(screen.top_levels()["Form1"])
        board_top = window[1] + window[3] - int(CLIENT_HEIGHT * ratio + 0.5)

        def start_game():
            # The menu bar lies between the window's top and the board, its menu at the left.
            click(screen, (window[0] + int(30 * ratio), (window[1] + board_top) // 2))
            time.sleep(0.5)
            screen.keys("Down", "Return")

        play(screen, name, ratio, window, check, start_game, slack=4)
        return 1 if check.failures else 0
    finally:
        stop(children)


if __name__ == "__main__":
    sys.exit(main())

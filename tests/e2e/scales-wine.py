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

from scale_board import board_guess, play, x_screen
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
        whole_screen, click_at = x_screen(screen)

        def start_game(board):
            # The menu bar lies between the window's top and the board, its menu at the left.
            click_at((window[0] + int(30 * ratio), (window[1] + board[1]) // 2))
            time.sleep(0.5)
            screen.keys("Down", "Return")

        play(name, ratio, check, whole_screen, click_at, start_game, board_guess(window, ratio),
             slack=4)
        return 1 if check.failures else 0
    finally:
        stop(children)


if __name__ == "__main__":
    sys.exit(main())

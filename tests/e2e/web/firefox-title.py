#!/usr/bin/python3
"""Firefox ESR, headless, loads the page and draws the title board pixel for pixel as the
pictures make it (--screenshot captures at the load event):
    firefox-title.py <site-dir>"""

import os
import subprocess
import tempfile

from PIL import Image

import webpage as w

TITLE = ["Image%d" % n for n in range(13, 22)]


def find_board(shot, want):
    """The board's top on the screenshot: it lies at the left edge, below the menu bar."""
    for top in range(0, 120):
        if w.differing_pixels(shot.crop((0, top, want.width, top + want.height)), want) == 0:
            return top
    return None


def main():
    site = w.site_dir()
    with w.private_home() as home, w.served(site) as (address, _):
        profile = tempfile.mkdtemp(dir=home)
        shot_file = os.path.join(home, "firefox.png")
        run = subprocess.run(
            ["firefox-esr", "--headless", "--no-remote", "--profile", profile,
             "--window-size=640,480", "--screenshot", shot_file, address],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120,
            env=dict(os.environ, MOZ_HEADLESS="1"))
        if not w.check(run.returncode == 0 and os.path.exists(shot_file),
                       "Firefox takes the screenshot (exit %d)" % run.returncode):
            print(run.stdout.decode(errors="replace")[-2000:])
        else:
            shot = Image.open(shot_file).convert("RGB")
            want = w.expected_board(TITLE, 1)
            top = find_board(shot, want)
            if not w.check(top is not None, "the title board is drawn pixel for pixel, below the menu bar"):
                shot.save("firefox-title.png")
            else:
                w.check(top > 0, "the menu bar is drawn above the board (%d pixels)" % top)
    w.finish()


if __name__ == "__main__":
    main()

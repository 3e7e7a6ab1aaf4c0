#!/usr/bin/python3
"""The board in headless Chromium, pixel for pixel the built-in pictures in every state, at
device-pixel ratios 1 and 2 (the 100 x 100 artwork):
    web-pixels.py <site-dir>"""

import webpage as w

TITLE = ["Image%d" % n for n in range(13, 22)]
OUT = ["Image%d" % n for n in range(22, 31)]


def compare(d, ratio, state):
    shown = w.faces(d)
    w.wait_for(lambda: w.pictures_loaded(d), timeout=5)
    shot = w.screenshot_of(d, "client")
    want = w.expected_board(shown, ratio)
    bad = w.differing_pixels(shot, want)
    if not w.check(bad == 0, "at ratio %d the %s board is the pictures' (%d pixels differ)" % (ratio, state, bad)):
        shot.save("web-pixels-%d-%s.png" % (ratio, state.replace(" ", "-")))
        want.save("web-pixels-%d-%s-expected.png" % (ratio, state.replace(" ", "-")))
    return shown


def states(d, ratio):
    w.set_pixel_ratio(d, ratio)
    w.check(w.load(d, d.current_url), "the page loads at ratio %d" % ratio)
    w.check(compare(d, ratio, "title") == TITLE, "it starts on the title")
    w.choose(d, "hajime")
    compare(d, ratio, "new game")
    # Each reveal, up to the skull on the board that it locks, which is not greyed.
    for k in range(1, 10):
        w.click_cell(d, k)
        if compare(d, ratio, "revealed %d" % k)[k - 1] == "Image12":
            break
    w.check("Image12" in w.faces(d), "a game reaches the skull")
    w.check(w.wait_for(lambda: w.faces(d) == OUT, timeout=6), "the game-over picture comes")
    compare(d, ratio, "game over")


def main():
    site = w.site_dir()
    with w.private_home() as home, w.served(site) as (address, _), w.chromium(home) as d:
        d.get(address)
        for ratio in (1, 2):
            states(d, ratio)
    w.finish()


if __name__ == "__main__":
    main()

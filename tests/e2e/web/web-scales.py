#!/usr/bin/python3
"""The board in headless Chromium at device-pixel ratios between 1 and 4: every cell of the
title, of OK and the skull, and of the game-over picture held to artwork_scale's measure, exact at
whole ratios; srcset must give each ratio the smallest set at least as large as its picture.
    web-scales.py <site-dir>"""
import os
import sys

import webpage as w

sys.path.insert(0, os.path.dirname(w.SOURCE))
import artwork_scale as art  # noqa: E402


def board_shot(d, ratio):
    """The board in device pixels, found near where the layout puts it: a box at a fractional
    device position is snapped by the browser, which the grab must follow."""
    import base64
    import io
    from PIL import Image
    w.wait_for(lambda: w.pictures_loaded(d), timeout=5)
    # Between whole ratios the page resamples each picture to the screen's edge once, into an
    # image of its own; until it has, the browser shows the set as it draws it.
    if not art.is_exact(ratio):
        w.check(w.wait_for(lambda: d.execute_script(
            "return [...document.querySelectorAll('#client img')].every("
            " e => e.complete && e.currentSrc.startsWith('blob:'))"), timeout=5),
            f"at ratio {ratio} the cells show their pictures resampled for the screen")
    left, top = d.execute_script(
        "const r = document.getElementById('client').getBoundingClientRect();"
        " return [r.left, r.top];")
    shot = d.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
    shot = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
    at = art.locate(shot, w.faces(d), ratio, (round(left * ratio), round(top * ratio)), slack=2)
    width, height = art.board(art.TITLE, ratio).size
    return shot.crop((at[0], at[1], at[0] + width, at[1] + height))


def judge(d, ratio, what, cells=range(9)):
    names = w.faces(d)
    shot = board_shot(d, ratio)
    verdicts = [art.judge_cell(shot, k, names[k], ratio) for k in cells]
    ok = w.check(all(v[0] for v in verdicts), f"at ratio {ratio} {what}")
    for passed, text in verdicts:
        if not passed:
            print(f"       {text}")
    return ok


def states(d, address, ratio):
    w.set_pixel_ratio(d, ratio)
    w.check(w.load(d, address), f"the page loads at ratio {ratio}")
    scale = art.artwork_scale(ratio)
    want = "Image13.png" if scale == 1 else f"Image13@{scale}x.png"
    source = d.execute_script("return document.getElementById('Image3').currentSrc")
    w.check(source.endswith("/" + want), f"at ratio {ratio} the cells take {want} ({source})")
    judge(d, ratio, "the title")
    w.choose(d, "hajime")
    for k in range(1, 10):
        w.click_cell(d, k)
        w.wait_for(lambda: w.faces(d)[k - 1] != "Image1", timeout=2)
        face = w.faces(d)[k - 1]
        judge(d, ratio, "the skull" if face == "Image12" else "OK", [k - 1])
        if face == "Image12":
            break
    w.check(w.wait_for(lambda: w.faces(d) == art.OUT, timeout=6), "the game-over picture comes")
    judge(d, ratio, "the game-over picture")


def main():
    site = w.site_dir()
    # A browser of its own for each ratio: one that holds a larger set already shows that one.
    with w.served(site) as (address, _):
        for ratio in [1, 2] + art.RATIOS:
            with w.private_home() as home, w.chromium(home) as d:
                states(d, address, ratio)
    w.finish()


if __name__ == "__main__":
    main()

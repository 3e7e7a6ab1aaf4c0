#!/usr/bin/python3
"""The desktop icons a tree laid out as below /usr holds: check-icons.py ROOT APP_ID

Every hicolor size is there, and each is a render of its own drawing at that size, not another
size resized: 16, 22 and 24 px from the drawings made for whole pixels at those sizes, the rest
from the icon's SVG (32 px with its colours reduced to 16).
"""
import io
import os
import subprocess
import sys

from PIL import Image, ImageChops, ImageStat

from checks import check, finish

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art")
SOURCES = {16: "icon-16", 22: "icon-22", 24: "icon-24", 32: "icon", 48: "icon", 64: "icon",
           128: "icon", 256: "icon"}


def render(svg, size):
    png = subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size),
                          "--format", "png", os.path.join(ART, svg + ".svg")],
                         check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def distance(a, b):
    """Mean difference per channel, with colours weighed by their cover."""
    def flat(image):
        background = Image.new("RGBA", image.size, (123, 142, 166, 255))
        return Image.alpha_composite(background, image).convert("RGB")
    return sum(ImageStat.Stat(ImageChops.difference(flat(a), flat(b))).mean) / 3


def main():
    root, app_id = sys.argv[1], sys.argv[2]
    hicolor = os.path.join(root, "usr", "share", "icons", "hicolor")
    largest = None
    for size in sorted(SOURCES, reverse=True):
        path = os.path.join(hicolor, f"{size}x{size}", "apps", app_id + ".png")
        if not check(os.path.isfile(path), f"the {size} px icon is there"):
            continue
        icon = Image.open(path).convert("RGBA")
        if not check(icon.size == (size, size), f"it is {size} x {size} ({icon.size})"):
            continue
        own = distance(icon, render(SOURCES[size], size))
        # The quantised 32 px icon keeps within a few levels of its render.
        bound = 4.0 if size == 32 else 0.0
        check(own <= bound, f"the {size} px icon is {SOURCES[size]}.svg rendered at {size} px "
                            f"({own:.2f} levels off)")
        if largest is not None:
            resized = distance(icon, largest.resize((size, size), Image.LANCZOS))
            check(resized > own, f"and not the {largest.width} px icon resized "
                                 f"({resized:.2f} levels from that)")
        if size == 256:
            largest = icon
    sys.exit(finish())


if __name__ == "__main__":
    main()

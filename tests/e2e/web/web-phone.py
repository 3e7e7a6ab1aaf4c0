#!/usr/bin/python3
"""The page on a phone and in small windows, in headless Chromium through WebDriver: About kept
wholly reachable in the viewport, closed by a tap; the size of a finger's targets; Line1 under
forced colours:
    web-phone.py <site-dir>"""

import base64
import io

from PIL import Image

import webpage as w

ABOUT_PARTS = ["Label1", "Label2", "Label3", "Label4", "Label5", "Command1", "cmdOK"]
PHONES = [(360, 640), (390, 844)]
TEXT_SIZES = [16, 24, 32]  # the browser's usual text size, 1.5 and 2 times it


def box(d, element_id):
    return d.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        " return {left: r.left, top: r.top, right: r.right, bottom: r.bottom};", element_id)


def viewport(d):
    return d.execute_script("return [document.documentElement.clientWidth,"
                            " document.documentElement.clientHeight]")


def inside(b, view):
    return b["left"] >= 0 and b["top"] >= 0 and b["right"] <= view[0] + 0.5 \
        and b["bottom"] <= view[1] + 0.5


def overlaps(a, b):
    return a["left"] < b["right"] and b["left"] < a["right"] and a["top"] < b["bottom"] \
        and b["top"] < a["bottom"]


def hit(d, x, y):
    """The id of the element a finger at (x, y) lands on, or of the nearest one above it."""
    return d.execute_script("""let e = document.elementFromPoint(arguments[0], arguments[1]);
        while (e && !e.id) e = e.parentElement; return e && e.id;""", x, y)


def reachable(d, element_id):
    """Scrolled to each of its ends in turn, the part lies in the viewport there, and a finger at
    that end reaches it: the part may be wider than the phone."""
    view = viewport(d)
    for end in ["start", "end"]:
        d.execute_script("document.getElementById(arguments[0]).scrollIntoView({block: 'nearest',"
                         " inline: arguments[1]})", element_id, end)
        b = box(d, element_id)
        x = b["left"] + 2 if end == "start" else b["right"] - 2
        shown = b["top"] >= 0 and b["bottom"] <= view[1] + 0.5 and 0 <= x <= view[0]
        if not (shown and hit(d, x, (b["top"] + b["bottom"]) / 2) == element_id):
            return False
    return True


def about_open(d):
    return d.execute_script("return !!document.getElementById('frmAbout')")


def phone(d, size, text):
    what = "%dx%d at DPR 3, text %d px" % (size[0], size[1], text)
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": size[0], "height": size[1], "deviceScaleFactor": 3, "mobile": True})
    d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    d.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": text}})
    w.check(w.load(d, w.ADDRESS), what + ": the module takes over the page")
    view = viewport(d)
    w.check(view == list(size), what + ": the page's viewport is the phone's (%r)" % view)
    w.tap(d, "menu")
    w.check(w.wait_for(lambda: d.find_element("id", "var").is_displayed(), timeout=3),
            what + ": a tap opens the menu")
    w.tap(d, "var")
    if not w.check(w.wait_for(lambda: about_open(d), timeout=3), what + ": a tap opens About"):
        return
    frame = box(d, "frmAbout")
    w.check(inside(frame, view), what + ": About lies wholly in the viewport (%r)" % frame)
    main = box(d, "menubar")
    main["right"] = box(d, "client")["right"]
    main["bottom"] = box(d, "client")["bottom"]
    fits_below = frame["bottom"] - frame["top"] <= view[1] - main["bottom"]
    if fits_below:
        w.check(not overlaps(frame, main), what + ": About leaves the menu and the board in sight")
    elif frame["bottom"] - frame["top"] <= view[1] - box(d, "menubar")["bottom"]:
        w.check(frame["top"] >= box(d, "menubar")["bottom"],
                what + ": About leaves the menu bar in sight")
    for part in ["frmAbout-bar", "frmAbout-close"]:
        w.check(inside(box(d, part), view), what + ": %s lies in the viewport" % part)
    for part in ABOUT_PARTS:
        w.check(reachable(d, part), what + ": %s can be scrolled to and reached" % part)
    w.check(inside(box(d, "frmAbout-close"), view), what + ": the close box is still in sight")
    # Turned on its side and back.
    for turned in [(size[1], size[0]), size]:
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": turned[0], "height": turned[1], "deviceScaleFactor": 3, "mobile": True})
        ok = w.wait_for(lambda: viewport(d) == list(turned)
                        and inside(box(d, "frmAbout"), viewport(d)), timeout=3)
        w.check(ok, what + ": turned to %dx%d, About stays inside (%r)"
                % (turned + (box(d, "frmAbout"),)))
    w.tap(d, "frmAbout-close")
    w.check(w.wait_for(lambda: not about_open(d), timeout=3), what + ": a tap on × closes About")
    d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
    d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    d.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": 16}})


def shrunk(d):
    """A desktop window made smaller with About open, then larger text in it."""
    w.set_pixel_ratio(d, 1, 640, 480)
    w.check(w.load(d, w.ADDRESS), "desktop: the module takes over the page")
    w.choose(d, "var")
    from selenium.webdriver.common.action_chains import ActionChains
    caption = box(d, "frmAbout-caption")
    ActionChains(d).drag_and_drop_by_offset(d.find_element("id", "frmAbout-caption"),
                                            int(638 - (caption["left"] + caption["right"]) / 2),
                                            int(478 - (caption["top"] + caption["bottom"]) / 2)).perform()
    frame = box(d, "frmAbout")
    w.check(abs(frame["right"] - 640) < 1 and abs(frame["bottom"] - 480) < 1,
            "desktop: dragged to the corner, About stops at the viewport's edges (%r)" % frame)
    for size in [(500, 400), (300, 200)]:
        w.set_pixel_ratio(d, 1, *size)
        w.wait_for(lambda: viewport(d) == list(size), timeout=3)
        ok = w.wait_for(lambda: inside(box(d, "frmAbout"), viewport(d)), timeout=3)
        w.check(ok, "desktop shrunk to %dx%d: About stays inside (%r)" % (size + (box(d, "frmAbout"),)))
        w.check(inside(box(d, "frmAbout-close"), viewport(d)), "and its close box is in sight")
    w.set_pixel_ratio(d, 1, 500, 400)
    w.wait_for(lambda: viewport(d) == [500, 400], timeout=3)
    d.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": 32}})
    ok = w.wait_for(lambda: inside(box(d, "frmAbout"), viewport(d)), timeout=3)
    w.check(ok, "a larger text size with About open: About stays inside (%r)" % box(d, "frmAbout"))
    d.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": 16}})
    d.find_element("id", "cmdOK").click()


def targets(d):
    """Each target a finger can take, at least 24 CSS pixels square round its middle."""
    w.set_pixel_ratio(d, 1, 640, 480)
    w.check(w.load(d, w.ADDRESS), "targets: the module takes over the page")
    w.choose(d, "var")
    d.find_element("id", "menu").click()
    for part in ["menu", "hajime", "var", "frmAbout-close", "cmdOK", "Command1"]:
        b = box(d, part)
        # The first and the last of 24 whole pixels each way round the middle.
        x, y = round((b["left"] + b["right"]) / 2), round((b["top"] + b["bottom"]) / 2)
        corners = [hit(d, x + dx, y + dy) for dx in (-12, 11) for dy in (-12, 11)]
        w.check(corners == [part] * 4, "%s takes a finger over 24x24 px round its middle (%r, %r)"
                % (part, corners, b))


def forced_colours(d):
    w.set_pixel_ratio(d, 1, 640, 480)
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
        {"name": "forced-colors", "value": "active"},
        {"name": "prefers-color-scheme", "value": "dark"}]})
    w.check(w.load(d, w.ADDRESS), "forced colours: the module takes over the page")
    w.check(d.execute_script("return matchMedia('(forced-colors: active)').matches"),
            "forced colours are on")
    w.choose(d, "var")
    line = box(d, "Line1")
    client = box(d, "frmAbout-client")
    clip = {"x": client["left"], "y": line["top"] - 4, "width": client["right"] - client["left"],
            "height": line["bottom"] - line["top"] + 8, "scale": 1}
    shot = d.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": clip})
    image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
    background = image.getpixel((image.width // 2, 0))
    row = [image.getpixel((x, 4)) for x in range(8, image.width - 8)]
    w.check(background != (0xF0, 0xF0, 0xF0), "the page's colours are forced (%r)" % (background,))
    w.check(all(p != background for p in row),
            "Line1's pixels differ from the background (%r on %r)" % (row[0], background))
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


def main():
    site = w.site_dir()
    with w.private_home() as home, w.served(site) as (address, _), w.chromium(home) as d:
        w.ADDRESS = address
        for size in PHONES:
            for text in TEXT_SIZES:
                phone(d, size, text)
        shrunk(d)
        targets(d)
        forced_colours(d)
    w.finish()


if __name__ == "__main__":
    main()

"""What the web tests share: the site served from localhost, a headless Chromium through
WebDriver, and the board as the built-in pictures make it."""

import contextlib
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SOURCE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(SOURCE))

from verdicts import check, failures  # noqa: E402,F401  (the web tests call them as w.check)

PICTURES = os.path.normpath(os.path.join(SOURCE, "..", "..", "..", "src", "pictures", "images"))
CELLS = ["Image%d" % (k + 2) for k in range(1, 10)]
PITCH, CELL, CLIENT = 48, 50, (145, 149)
BACKGROUND = (0xF0, 0xF0, 0xF0)


def finish():
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("all checks passed")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(site):
    """The site on a free port of localhost; yields its address and the server."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://localhost:%d/" % server.server_address[1], server
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def private_home():
    """A fresh HOME, so that nothing of the machine's user reaches the browser."""
    home = tempfile.mkdtemp(prefix="quorvane-web-")
    old = {k: os.environ.get(k) for k in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME")}
    os.environ["HOME"] = home
    os.environ.pop("XDG_CONFIG_HOME", None)
    os.environ.pop("XDG_CACHE_HOME", None)
    try:
        yield home
    finally:
        for k, v in old.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v
        shutil.rmtree(home, ignore_errors=True)


@contextlib.contextmanager
def chromium(home, width=640, height=480, headless=True):
    """A Chromium of the test's own; not headless, on the display, for a screen reader, which
    then also finds the page's accessibility tree on the bus."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    window = ["--headless=new"] if headless else ["--force-renderer-accessibility"]
    for argument in window + ["--no-sandbox", "--window-size=%d,%d" % (width, height),
                     "--force-color-profile=srgb", "--hide-scrollbars", "--no-first-run",
                     "--disable-gpu", "--user-data-dir=" + os.path.join(home, "chromium"),
                     # Nothing leaves the machine: the home page's name resolves nowhere.
                     "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost",
                     "--lang=ja"]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        yield driver
    finally:
        driver.quit()


def wait_for(condition, timeout=10.0, step=0.02):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


def load(driver, address):
    """Opens the page and waits until the module has taken it over."""
    driver.get(address)
    return wait_for(lambda: driver.execute_script("return typeof window.StartSysInfo == 'function'"))


def faces(driver):
    """What the nine cells show: the picture's name, as 'Image13'."""
    return driver.execute_script(
        "return %r.map(id => document.getElementById(id).getAttribute('src').replace('.png', ''))"
        % CELLS)


def pictures_loaded(driver):
    return driver.execute_script(
        "return %r.every(id => { const e = document.getElementById(id);"
        " return e.complete && e.naturalWidth > 0; })" % CELLS)


def picture(name, scale):
    file = name + ("@%dx" % scale if scale > 1 else "") + ".png"
    return Image.open(os.path.join(PICTURES, file)).convert("RGB")


def expected_board(names, scale):
    """The client area as the pictures make it: on the 48-pixel pitch, a later cell on top."""
    board = Image.new("RGB", (CLIENT[0] * scale, CLIENT[1] * scale), BACKGROUND)
    for k, name in enumerate(names):
        row, col = divmod(k, 3)
        board.paste(picture(name, scale), (col * PITCH * scale, row * PITCH * scale))
    return board


def differing_pixels(a, b):
    if a.size != b.size:
        return a.size[0] * a.size[1]
    return sum(1 for p, q in zip(a.getdata(), b.getdata()) if p != q)


def site_dir():
    if len(sys.argv) < 2:
        sys.exit("usage: %s <site-dir>" % sys.argv[0])
    return os.path.abspath(sys.argv[1])


def screenshot_of(driver, element_id):
    """The element's box on the screen, at the page's device-pixel ratio."""
    import base64
    import io
    box = driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height];", element_id)
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": False,
        "clip": {"x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1}})
    return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")


def set_pixel_ratio(driver, ratio, width=640, height=480):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})


def click_cell(driver, k):
    """A real click on cell k, at its middle away from the overlaps."""
    from selenium.webdriver.common.action_chains import ActionChains
    ActionChains(driver).move_to_element(driver.find_element("id", CELLS[k - 1])).click().perform()


def choose(driver, item):
    """Chooses a menu item with the mouse."""
    driver.find_element("id", "menu").click()
    wait_for(lambda: driver.find_element("id", item).is_displayed(), timeout=2)
    driver.find_element("id", item).click()


def play_to_skull(driver):
    """Reveals the cells in order until the skull; returns the fatal cell's number."""
    for k in range(1, 10):
        click_cell(driver, k)
        if faces(driver)[k - 1] == "Image12":
            return k
    return 0


def focused(driver):
    """The id of the element with the focus."""
    return driver.execute_script("return document.activeElement && document.activeElement.id")


def key(driver, *keys):
    """Real key presses, to whatever has the focus."""
    from selenium.webdriver.common.action_chains import ActionChains
    ActionChains(driver).send_keys(*keys).perform()


def tap_at(driver, x, y):
    """A finger's tap at (x, y) of the viewport; needs touch emulation on."""
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart",
                                                        "touchPoints": [{"x": x, "y": y}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def tap(driver, element_id):
    """A tap on the element's middle."""
    x, y = driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        " return [r.left + r.width / 2, r.top + r.height / 2];", element_id)
    tap_at(driver, x, y)

"""What the hosting tests share: the site in a folder of a host that answers as
`python3 -m http.server` does (Last-Modified, no Cache-Control), with files dated as the test
says, and ways to serve it badly: a policy header, a body cut short."""

import contextlib
import functools
import http.server
import os
import shutil
import tempfile
import threading
import time

import webpage as w

DAY = 24 * 3600
FOLDER = "app"


class Host:
    """A host whose folder app/ holds the site; `cut` names files whose body ends halfway, with
    no Content-Length; `policy` is a Content-Security-Policy header; `sent` lists
    (file, status, bytes) for each answer."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="quorvane-host-")
        self.cut = set()
        self.policy = None
        self.sent = []
        self.lock = threading.Lock()
        self.address = None
        self.deployed = None

    def folder(self):
        return os.path.join(self.root, FOLDER)

    def deploy(self, site, age=0.0, ages=None):
        """Puts the site in place of what was there, its files dated `age` seconds back (or by
        name in `ages`), as a copy with old dates keeps them. Dates have whole seconds, so
        each deploy comes a second after the one before, as any real one does."""
        if self.deployed is not None:
            time.sleep(max(0.0, self.deployed + 1.1 - time.time()))
        self.deployed = time.time()
        shutil.rmtree(self.folder(), ignore_errors=True)
        shutil.copytree(site, self.folder())
        now = time.time()
        for name in os.listdir(self.folder()):
            t = now - (ages or {}).get(name, age)
            os.utime(os.path.join(self.folder(), name), (t, t))

    def files_sent(self, status=200):
        with self.lock:
            return [f for f, s, _ in self.sent if s == status]

    def bytes_sent(self):
        with self.lock:
            return sum(b for _, _, b in self.sent)


def _handler(host):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def end_headers(self):
            if host.policy:
                self.send_header("Content-Security-Policy", host.policy)
            self._header_bytes = sum(len(h) for h in getattr(self, "_headers_buffer", []))
            super().end_headers()

        def send_response(self, code, message=None):
            self._status = code
            super().send_response(code, message)

        def copyfile(self, source, outputfile):
            body = source.read()
            name = os.path.basename(self.path.split("?")[0])
            if name in host.cut:
                body = body[:len(body) // 2]
                self.close_connection = True
            outputfile.write(body)
            self._body_bytes = len(body)

        def send_head(self):
            name = os.path.basename(self.path.split("?")[0])
            if name not in host.cut:
                return super().send_head()
            # As a server whose connection breaks: no length, the body ends where it stops.
            path = self.translate_path(self.path)
            f = open(path, "rb")
            self.send_response(200)
            self.send_header("Content-type", self.guess_type(path))
            self.send_header("Last-Modified", self.date_time_string(int(os.stat(path).st_mtime)))
            self.end_headers()
            return f

        def handle_one_request(self):
            self._status, self._header_bytes, self._body_bytes = None, 0, 0
            super().handle_one_request()
            if self._status is not None:
                name = os.path.basename(self.path.split("?")[0]) if hasattr(self, "path") else ""
                with host.lock:
                    host.sent.append((name or "./", self._status, self._header_bytes + self._body_bytes))

    return Handler


@contextlib.contextmanager
def hosted():
    """A Host on a free port of localhost; its site's address is host.address."""
    host = Host()
    handler = functools.partial(_handler(host), directory=host.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    host.address = "http://localhost:%d/%s/" % (server.server_address[1], FOLDER)
    try:
        yield host
    finally:
        server.shutdown()
        server.server_close()
        shutil.rmtree(host.root, ignore_errors=True)


def run_async(driver, body, timeout=10):
    """Runs `body`, the body of an async function, in the page and returns its result."""
    driver.set_script_timeout(timeout)
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        " (async () => { %s })().then(done, e => done('error: ' + e));" % body)


def kept_offline(driver, timeout=15):
    """Whether the service worker has said that it keeps what this screen takes."""
    return w.wait_for(lambda: driver.execute_script(
        "return document.documentElement.dataset.offline == 'kept'"), timeout=timeout)


def cache_entries(driver):
    """Every cache of the origin with the addresses it holds."""
    return run_async(driver, "const out = {}; for (const n of await caches.keys())"
                             " out[n] = (await (await caches.open(n)).keys()).map(r => r.url);"
                             " return out;")


def worker_state(driver):
    """The page's registration as [installing, waiting, active], or None without one."""
    return run_async(driver, "const r = await navigator.serviceWorker.getRegistration();"
                             " return r ? [!!r.installing, !!r.waiting, !!r.active] : null;")


def click_menu_until(driver, done, timeout, pause=0.0):
    """Clicks the middle of the menu's title, from as soon as the page has one, until the
    script `done` is true; returns how many clicks it made."""
    clicks = 0
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            if driver.execute_script("return " + done):
                break
            box = driver.execute_script("const m = document.getElementById('menu');"
                                        " if (!m) return null; const r = m.getBoundingClientRect();"
                                        " return [r.left + r.width / 2, r.top + r.height / 2]")
        except Exception:
            box = None
        if box:
            for kind in ("mousePressed", "mouseReleased"):
                driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                    "type": kind, "x": box[0], "y": box[1], "button": "left", "clickCount": 1})
            clicks += 1
        time.sleep(pause)
    return clicks

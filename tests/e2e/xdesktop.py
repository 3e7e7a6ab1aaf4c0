"""A private X server and what a window manager's test reads of it, with python-xlib."""
import os
import subprocess
import time

from Xlib import X, XK, Xatom, display
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

DOCK_HEIGHT = 30
ABOUT = "バージョン"


def start_xvfb(size, log):
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size[0]}x{size[1]}x24",
         "-nolisten", "tcp"], pass_fds=[write], stdout=log, stderr=subprocess.STDOUT)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def private_home(top):
    """A home and runtime folder of the test's own under top, and the variables that name them,
    with the locale and time zone pinned: nothing of the user's reaches the game."""
    home = os.path.join(top, "home")
    runtime = os.path.join(top, "runtime")
    os.mkdir(home)
    os.mkdir(runtime, 0o700)
    return dict(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8", TZ="UTC")


def stop(children):
    """Ends the programs a test started, the last first; kills any that will not end."""
    for child in reversed(children):
        if child is not None and child.poll() is None:
            child.terminate()
            try:
                child.wait(10)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()


class Checks:
    """Each check printed as it is made, and the failures counted."""

    def __init__(self):
        self.failures = 0

    def __call__(self, ok, what):
        self.failures += not ok
        print(f"{'ok  ' if ok else 'FAIL'} {what}")
        return ok


def wait(predicate, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


class Screen:
    def __init__(self, name):
        self.d = display.Display(name)
        self.root = self.d.screen().root
        self.atom = lambda n: self.d.intern_atom(n)

    def cardinals(self, window, name):
        prop = window.get_full_property(self.atom(name), Xatom.CARDINAL)
        return list(prop.value) if prop else None

    def top_levels(self):
        """Named top-level client windows, whether a window manager reparented them or not."""
        found = {}

        def walk(window, depth):
            try:
                name = window.get_full_property(self.atom("_NET_WM_NAME"),
                                                self.atom("UTF8_STRING"))
                attrs = window.get_attributes()
            except Exception:
                return
            if name and attrs.map_state == X.IsViewable:
                found[name.value.decode()] = window
                return
            if depth < 3:
                try:
                    children = window.query_tree().children
                except Exception:  # gone while it was walked: a closing window, or its frame
                    return
                for child in children:
                    walk(child, depth + 1)

        for child in self.root.query_tree().children:
            walk(child, 1)
        return found

    def work_area(self, size):
        area = self.cardinals(self.root, "_NET_WORKAREA")
        return tuple(area[:4]) if area else (0, 0, size[0], size[1])

    def client_box(self, window):
        g = window.get_geometry()
        at = self.root.translate_coords(window, 0, 0)
        return at.x, at.y, g.width, g.height

    def openbox(self, children, env=None, log=subprocess.DEVNULL):
        """Starts openbox, among the children; whether it came to manage the screen."""
        children.append(subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=log,
                                         stderr=subprocess.STDOUT))
        return wait(lambda: self.cardinals(self.root, "_NET_WORKAREA"))

    def open_about(self):
        """F10 opens the menu bar, Down its menu, the second item is バージョン."""
        self.keys("F10", "Down", "Down", "Return")

    def keys(self, *names):
        for name in names:
            code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
            xtest.fake_input(self.d, X.KeyPress, code)
            self.d.sync()
            xtest.fake_input(self.d, X.KeyRelease, code)
            self.d.sync()
            time.sleep(0.3)

    def client_message(self, window, name, data):
        """A request to the window manager, sent to the root as EWMH and ICCCM ask."""
        message = xevent.ClientMessage(window=window, client_type=self.atom(name),
                                       data=(32, (data + [0] * 5)[:5]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask |
                             X.SubstructureNotifyMask)
        self.d.sync()

    def wm_state(self, window):
        """1 normal, 3 iconic (minimized), None once the window is gone or not managed."""
        try:
            prop = window.get_full_property(self.atom("WM_STATE"), self.atom("WM_STATE"))
        except Exception:
            return None
        return prop.value[0] if prop else None

    def dock(self, size):
        """A panel along the bottom that reserves its height, as tint2 does."""
        s = self.d.screen()
        w = self.root.create_window(0, size[1] - DOCK_HEIGHT, size[0], DOCK_HEIGHT, 0, s.root_depth,
                                    background_pixel=s.white_pixel)
        w.change_property(self.atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                          [self.atom("_NET_WM_WINDOW_TYPE_DOCK")])
        w.change_property(self.atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32,
                          [0, 0, 0, DOCK_HEIGHT])
        w.change_property(self.atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                          [0, 0, 0, DOCK_HEIGHT, 0, 0, 0, 0, 0, 0, 0, size[0] - 1])
        w.map()
        self.d.sync()
        return w

"""What the keyboard tests share: real X key presses, the input focus as a window manager gives
it, and the board's cells as the accessibility bus shows them."""

import time

from Xlib import X, XK, display
from Xlib.ext import xtest

FULLWIDTH_DIGITS = "０１２３４５６７８９"
# The cells in a snake, 1 2 3, 6 5 4, 7 8 9, with the arrow key that leads to each.
SNAKE = [(None, 1), ("Right", 2), ("Right", 3), ("Down", 6), ("Left", 5), ("Left", 4),
         ("Down", 7), ("Right", 8), ("Right", 9)]


def name_of(k, shows):
    return "マス" + FULLWIDTH_DIGITS[k] + "：" + shows


def step_towards(current, k):
    """The arrow key from cell current towards cell k, across first, then up or down, and the
    cell it leads to."""
    column, row = (current - 1) % 3, (current - 1) // 3
    want_column, want_row = (k - 1) % 3, (k - 1) // 3
    if column != want_column:
        key, step = ("Right", 1) if want_column > column else ("Left", -1)
    else:
        key, step = ("Down", 3) if want_row > row else ("Up", -3)
    return key, current + step


def cells_by_number(roots, role=None):
    """The cells below roots, by the number in their name, of the given role if one is given."""
    cells = {}
    stack = list(roots)
    while stack:
        node = stack.pop()
        for child in node:
            if child is None:
                continue
            if (role is None or child.getRole() == role) and child.name.startswith("マス") and \
                    len(child.name) > 3:
                cells[FULLWIDTH_DIGITS.index(child.name[2])] = child
            stack.append(child)
    return cells


class Keyboard:
    def __init__(self):
        self.display = display.Display()

    def press(self, name):
        """Presses and releases a key; returns when, in wall-clock time."""
        code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()
        return time.time()

    def focus_window(self, title):
        """Gives the window the input focus, as a window manager does; false if not found."""

        def find(window):
            for child in window.query_tree().children:
                if child.get_wm_name() == title:
                    return child
                found = find(child)
                if found:
                    return found
            return None

        window = find(self.display.screen().root)
        if window:
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
            self.display.sync()
        return window is not None

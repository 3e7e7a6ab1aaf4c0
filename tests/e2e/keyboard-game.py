#!/usr/bin/python3
"""Plays whole games by keyboard alone and listens as a screen reader does, over AT-SPI.

keyboard-game.py GAME: needs an X display and a private D-Bus session bus. Keys are real X
input events; what the game tells comes through the accessibility bus. The window gets the
input focus as a window manager would give it; the game is never clicked.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_game import FULLWIDTH_DIGITS, SNAKE, Keyboard, cells_by_number, name_of, step_towards
from verdicts import check, tally

OUT = "ゲームオーバー：ＯＵＴ！"
BOARD = "盤面"
TIMEOUT = 10.0  # generous: nothing here should take more than a fraction of it


class Listener:
    """Every event a screen reader would act on, in arrival order."""

    TYPES = (
        "focus:",
        "object:state-changed:focused",
        "object:state-changed:sensitive",
        "object:property-change:accessible-name",
        "object:property-change:accessible-description",
        "object:state-changed:showing",
    )

    def __init__(self):
        self.events = []
        self.journal = []  # everything, never taken
        for t in self.TYPES:
            pyatspi.Registry.registerEventListener(self._on, t)

    def _on(self, event):
        # The toolkit's bridge sends no text with a description change; read it as it arrives.
        try:
            source = event.source.name
            data = event.source.description if "description" in event.type else event.any_data
            # What a screen reader says at once is a notification that comes into view; what
            # else the notification tells is no news of the board's.
            notification = event.source.getRole() == pyatspi.ROLE_NOTIFICATION
            if event.type.endswith("showing") != notification:
                return
            if notification and not event.detail1:
                return
        except Exception:  # the object went away meanwhile
            source, data = None, None
        self.events.append((event.type, source, event.detail1, data))
        self.journal.append(self.events[-1])

    def take(self):
        taken, self.events = self.events, []
        return taken


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(predicate, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump(0.05)
        if predicate():
            return True
    return predicate()


def find_game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "quorvane":
            return app
    return None


def find_cells(app):
    """The nine cells in reading order, by the number in their name."""
    cells = cells_by_number([app])
    return [cells.get(k) for k in range(1, 10)]


def has(cell, state):
    return cell.getState().contains(state)


def action_names(cell):
    action = cell.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def key_bindings(cell):
    action = cell.queryAction()
    return [action.getKeyBinding(i) for i in range(action.nActions)]


def do_action(cell, wanted):
    action = cell.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == wanted:
            return action.doAction(i)
    return False


def focus_on(events):
    """The cells that got the focus, in order."""
    return [source for kind, source, _, _ in events if kind == "focus:"]


def numbers(names):
    """The cell numbers in names like マス５：ＯＫ; None for anything else."""
    return [FULLWIDTH_DIGITS.index(n[2]) if n and n.startswith("マス") else None for n in names]


def renames(events):
    return [source for kind, source, _, _ in events if kind.endswith("accessible-name")]


def announced(events):
    return [source for kind, source, _, _ in events if kind.endswith("showing")]


def described(events):
    return [
        (source, data) for kind, source, _, data in events if kind.endswith("accessible-description")
    ]


class Game:
    def __init__(self, cells, keyboard, listener):
        self.cells = cells
        self.keyboard = keyboard
        self.listener = listener
        self.current = 1

    def names(self):
        return [cell.name for cell in self.cells]

    def focused(self):
        return [k for k, cell in enumerate(self.cells, 1) if has(cell, pyatspi.STATE_FOCUSED)]

    def key(self, name, settle=lambda events: True):
        """Presses a key and gathers what arrives until settle accepts it (or the timeout)."""
        self.listener.take()
        gathered = []

        def arrived():
            gathered.extend(self.listener.take())
            return settle(gathered)

        self.keyboard.press(name)
        wait_for(arrived)
        pump(0.2)  # and whatever follows close behind
        gathered.extend(self.listener.take())
        return gathered

    def quiet_key(self, name):
        """Presses a key that must change nothing; returns what arrived all the same."""
        self.listener.take()
        self.keyboard.press(name)
        pump(0.5)
        return self.listener.take()

    def move(self, key, to):
        # By number: the tick may rename the cell on the way.
        events = self.key(key, lambda e: to in numbers(focus_on(e)))
        check(numbers(focus_on(events))[-1:] == [to],
              f"{key} from cell {self.current} focuses cell {to}")
        self.current = to
        return events

    def go_to(self, k):
        """Walks there with the arrow keys, across first, then up or down."""
        while self.current != k:
            self.move(*step_towards(self.current, k))

    def start(self):
        """Starts a game from the menu by keyboard: F10, Down to はじめから, Return."""
        self.key("F10")
        self.key("Down")
        return self.key("Return", lambda e: len(renames(e)) >= 9 and len(focus_on(e)) > 0)


def play(game_path):
    listener = Listener()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    game_process = subprocess.Popen([game_path], env=env)
    try:
        keyboard = Keyboard()
        if not check(wait_for(lambda: find_game() is not None), "the game shows on the bus"):
            return
        app = find_game()
        if not check(wait_for(lambda: None not in find_cells(app)), "all nine cells are found"):
            return
        cells = find_cells(app)
        game = Game(cells, keyboard, listener)

        # The title: nine disabled push buttons, named by what they show.
        check(game.names() == [name_of(k, "タイトル") for k in range(1, 10)], "title names")
        check(all(c.getRole() == pyatspi.ROLE_PUSH_BUTTON for c in cells), "cells are push buttons")
        check(all("Press" in action_names(c) for c in cells), "every cell offers Press")
        # A screen reader reads a key binding as the button's shortcut.
        check(all(not any(key_bindings(c)) for c in cells), "with no key binding")
        check(all(c.parent.name == BOARD for c in cells), "on the board, which is named")
        check(all(has(c, pyatspi.STATE_FOCUSABLE) for c in cells), "every cell is focusable")
        check(not any(has(c, pyatspi.STATE_SENSITIVE) for c in cells), "title cells are disabled")

        # The window gets the focus; so does the board, its only stop, and on it the first cell.
        listener.take()
        check(keyboard.focus_window("Form1"), "the window is there")
        check(wait_for(lambda: game.focused() == [1]), "the first cell has the focus at start")
        pump(0.5)  # and whatever follows close behind
        told = focus_on(listener.take())
        check(told[-1:] == [name_of(1, "タイトル")], "and is told so")
        # The board's first focus comes by Tab: a reader told of the cell first would read it,
        # then the board over it, then the cell again.
        check(told in ([BOARD, name_of(1, "タイトル")], [name_of(1, "タイトル")]),
              f"the board, then its cell, each once ({told})")

        # Title cells take no press, by key or by action.
        events = game.quiet_key("space") + game.quiet_key("Return")
        do_action(cells[4], "Press")
        pump(0.3)
        check(renames(events + listener.take()) == [] and game.names()[4] == name_of(5, "タイトル"),
              "Space, Return and Press on a title cell change nothing")
        game.quiet_key("Tab")
        check(game.focused() == [1], "Tab keeps the focus on the board, its only stop")

        for round_ in (1, 2):
            events = game.start()
            check(game.names() == [name_of(k, "？") for k in range(1, 10)],
                  f"game {round_}: はじめから by keyboard shows nine question marks")
            check(all(has(c, pyatspi.STATE_SENSITIVE) for c in cells), "the cells are enabled")
            check(focus_on(events)[-1:] == [cells[game.current - 1].name],
                  "the focus is back on the board's current cell")
            check(game.focused() == [game.current], "on exactly that cell")
            check(announced(events) == [], "a new game announces nothing")
            if round_ == 2:
                check(described(events) == [(BOARD, "")],
                      "the new game clears the board's news, once")

            # The edges hold: at the top-left corner, the keys that lead outside move nothing.
            game.go_to(1)
            for key in ("Left", "Up"):
                check(focus_on(game.quiet_key(key)) == [] and game.focused() == [1],
                      f"{key} at the top-left corner keeps the focus on cell 1")

            # Reveal in a snake until the skull.
            fatal = None
            for key, k in SNAKE:
                if key:
                    game.move(key, k)
                if round_ == 1:
                    events = game.key("space", lambda e: len(renames(e)) > 0)
                else:
                    # The second game presses through the accessible action, as a reader does.
                    listener.take()
                    check(do_action(cells[k - 1], "Press"), f"Press on cell {k} is accepted")
                    wait_for(lambda: cells[k - 1].name != name_of(k, "？"))
                    pump(0.2)
                    events = listener.take()
                shows = cells[k - 1].name
                check(shows in (name_of(k, "ＯＫ"), name_of(k, "ドクロ")),
                      f"revealing cell {k} shows OK or the skull")
                check(renames(events)[:1] == [shows], f"and the new name of cell {k} is told")
                check(announced(events) == [shows], "and announced once")
                if shows == name_of(k, "ドクロ"):
                    fatal = k
                    break
                check(renames(events) == [shows], "a safe cell renames only itself")
            if not check(fatal is not None, "the skull turns up among the nine"):
                return

            # The board is locked: nothing more is revealed, by key or by action. The tick may
            # come at any time from here on, so what arrives is judged as a whole.
            check(wait_for(lambda: not any(has(c, pyatspi.STATE_SENSITIVE) for c in cells)),
                  "after the skull every cell is disabled")
            pump(0.2)
            listener.take()
            since_skull = len(listener.journal)
            before = game.names()
            over = [name_of(k, "ＯＵＴ！") for k in range(1, 10)]
            other = fatal - 1 if fatal % 3 != 1 else fatal + 1
            game.move("Left" if other < fatal else "Right", other)
            game.quiet_key("space")
            game.quiet_key("Return")
            do_action(cells[other - 1], "Press")
            pump(0.3)
            check(game.names() in (before, over)
                  and set(renames(listener.journal[since_skull:])) <= set(over),
                  "Space, Return and Press on a locked board change nothing")

            # Two seconds after the skull, the game-over picture; its news comes once, on the
            # focused cell.
            check(wait_for(lambda: game.names() == over), "the game-over picture comes")
            pump(0.3)
            events = listener.journal[since_skull:]
            check(sorted(renames(events)) == sorted(over), "each cell's new name is told once")
            check(announced(events) == [OUT], "the game over is announced once")
            check(described(events) == [(BOARD, OUT)], "and is the board's description")
            # A cell that carried it would have it read again with every move.
            check(all(c.description == "" for c in cells), "which no cell carries")
            listener.take()
            pump(2.5)  # at least one more tick
            events = listener.take()
            check(renames(events) == [] and described(events) == [] and announced(events) == [],
                  "later ticks tell nothing new")
    finally:
        game_process.terminate()
        try:
            game_process.wait(10)
        except subprocess.TimeoutExpired:
            game_process.kill()


def main():
    play(sys.argv[1])
    return tally()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Plays a whole game by keyboard on the web page with the real screen reader, Orca, in a real
(not headless) Chromium, and checks what Orca says.

web-orca-game.py SITE: needs an X display and a private D-Bus session bus, and a private home,
as orca-game.py does for the desktop game, whose transcript and player this reuses. The page is
served from localhost; Chromium starts after Orca, under openbox, which gives its window the
input focus. Keys are real X input events.
"""

import importlib.util
import json
import os
import subprocess
import sys

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.dirname(HERE)
sys.path.insert(0, E2E)
sys.path.insert(0, os.path.join(E2E, "web"))

from atspi_game import Keyboard, cells_by_number, name_of  # noqa: E402
from verdicts import check, tally  # noqa: E402
from xdesktop import Screen, stop  # noqa: E402
import webpage  # noqa: E402


def _desktop_orca_game():
    found = importlib.util.spec_from_file_location("orca_game", os.path.join(HERE, "orca-game.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


orca_game = _desktop_orca_game()
LABELS = ["ソフト", "バージョン", "製作", "ホームページ", "https://"]


def find_cells():
    """The page's nine cells in reading order, as Chromium shows them on the bus."""
    browsers = [app for app in pyatspi.Registry.getDesktop(0)
                if app and app.name.lower().startswith("chromium")]
    # Whatever their role: what Orca says of them is the test.
    cells = {**cells_by_number(browsers, pyatspi.ROLE_PUSH_BUTTON),
             **cells_by_number(browsers, pyatspi.ROLE_TABLE_CELL)}
    return [cells[k] for k in range(1, 10)] if len(cells) == 9 else None


class WebPlayer(orca_game.Player):
    def __init__(self, keyboard, transcript, cells, driver):
        super().__init__(keyboard, transcript, cells)
        self.driver = driver

    def move(self, key, to, shows):
        """An arrow moves the page's focus to the next cell, and Orca says that cell alone,
        not the row or the page around it as it does while it reads the page itself."""
        mark = self.transcript.mark()
        super().move(key, to, shows)
        self.transcript.quiet(0.3)
        others = [t for t in self.transcript.since(mark)
                  if any(name_of(k, "") in t for k in range(1, 10) if k != to)]
        check(not others, f"{key} to cell {to}: no other cell is said ({others})")
        focused = self.driver.execute_script("return document.activeElement.id")
        check(focused == webpage.CELLS[to - 1], f"{key} to cell {to}: the page's focus is there")

    def game(self):
        """One whole game, in which Orca leaves the keys to the board throughout: it never
        goes back to reading the page itself."""
        mark = self.transcript.mark()
        had_safe = super().game()
        said = self.transcript.since(mark)
        check(not any("Browse mode" in t for t in said),
              "Orca stays in focus mode through the game")
        return had_safe

    def about(self):
        """About from the board and back: read with its labels, the focus back after Escape."""
        self.say("F10", "メニュー", "F10 opens the menu")
        self.say("Down", "はじめから", "Down reaches はじめから")
        self.say("Down", "バージョン", "Down reaches バージョン")
        mark = self.transcript.mark()
        self.say("Return", "dialog", "Return opens the About window")
        self.transcript.quiet(1.5)
        said = " ".join(self.transcript.since(mark))
        for label in LABELS:
            check(label in said, f"the About window is read with its label {label}")
        check("OK" in said, "and its focused OK button")
        self.say("Escape", name_of(self.current, ""),
                 f"Escape closes it and the focus is back on cell {self.current}, said as such")


def run(site, log_path, prefs_dir):
    os.makedirs(prefs_dir, exist_ok=True)
    with open(os.path.join(prefs_dir, "user-settings.conf"), "w", encoding="utf-8") as f:
        json.dump(orca_game.PREFS, f)
    transcript = orca_game.Transcript(log_path)
    children = []
    screen = Screen(os.environ["DISPLAY"])
    try:
        check(screen.openbox(children), "openbox manages the screen")
        children.append(subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "logged-orca.py"),
                                          log_path, prefs_dir]))
        if not check(transcript.wait_for(0, "Screen reader on", timeout=60) is not None,
                     "Orca starts"):
            return
        with webpage.served(site) as (address, _), \
                webpage.chromium(os.environ["HOME"], 800, 600, headless=False) as d:
            check(webpage.load(d, address), "the module takes over the page")
            if not check(orca_game.wait_until(find_cells, timeout=30),
                         "the page's nine cells show on the bus"):
                return
            keyboard = Keyboard()
            player = WebPlayer(keyboard, transcript, find_cells(), d)
            # Onto the board as a visitor comes: Tab from the menu bar, with Orca in its
            # reading of the page; from here no mode is switched.
            d.execute_script("document.getElementById('menu').focus()")
            player.say("Tab", name_of(1, "タイトル"), "Tab from the menu bar reaches the first cell")
            player.games_then_about()
    finally:
        transcript.show()
        stop(children)


def main():
    home = os.environ["HOME"]
    run(os.path.abspath(sys.argv[1]), os.path.join(home, "orca-debug.log"),
        os.path.join(home, "orca-prefs"))
    return tally()


if __name__ == "__main__":
    sys.exit(main())

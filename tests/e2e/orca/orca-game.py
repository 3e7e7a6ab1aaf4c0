#!/usr/bin/python3
"""Plays a whole game by keyboard with the real screen reader, Orca, and checks what it says.

orca-game.py GAME: needs an X display and a private D-Bus session bus, and a private home. Orca
speaks to its debug log only, no speech server; its key echo is off, so that every word in
the log comes from the game. Keys are real X input events; the window gets the input focus as
a window manager would give it. The fatal cell is drawn at random, so the cells are revealed
in a snake until the skull, and games are played until one had a safe cell.
"""

import datetime
import json
import os
import re
import subprocess
import sys
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from atspi_game import SNAKE, Keyboard, cells_by_number, name_of, step_towards  # noqa: E402
from verdicts import check, failures, tally  # noqa: E402
from xdesktop import stop  # noqa: E402

ADDRESS = "https://"  # Label5's caption, the home page, whatever its value
TIMEOUT = 10.0  # generous: Orca speaks within a fraction of a second
TICK_S = 2.0
MAX_GAMES = 4  # the first cell is fatal in one game of nine

# Orca's settings for the test: speech to the log alone, and no key echo, or the Return
# pressed in the menu is spoken as "return" too. All else is Orca's default.
PREFS = {
    "general": {
        "enableSpeech": True,
        "speechServerFactory": "",
        "enableKeyEcho": False,
        "enableBraille": False,
        "enableSound": False,
        "enableMouseReview": False,
        "enableTutorialMessages": False,
    },
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {},
}

SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?\{.*\}$")


class Transcript:
    """What Orca says, read from its debug log as it grows: (wall-clock time, text)."""

    def __init__(self, path):
        self.path = path
        self.said = []
        self._offset = 0
        self._partial = ""

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self._offset)
                chunk = log.read()
                self._offset = log.tell()
        except FileNotFoundError:
            return
        lines = (self._partial + chunk).split("\n")
        self._partial = lines.pop()
        for line in lines:
            m = SPOKEN.match(line)
            if m:
                self.said.append((wall_time(*m.groups()[:3]), m.group(4)))

    def since(self, mark):
        self.read()
        return [text for _, text in self.said[mark:]]

    def mark(self):
        self.read()
        return len(self.said)

    def wait_for(self, mark, wanted, timeout=TIMEOUT):
        """The first line said since mark that contains wanted, with its time; None if none."""
        end = time.monotonic() + timeout
        while True:
            self.read()
            for when, text in self.said[mark:]:
                if wanted in text:
                    return when, text
            if time.monotonic() > end:
                return None
            time.sleep(0.05)

    def show(self):
        print("-- what Orca said", flush=True)
        for when, text in self.said:
            print(f"{datetime.datetime.fromtimestamp(when).strftime('%H:%M:%S.%f')[:-3]}  {text}")

    def quiet(self, seconds):
        """Lets whatever follows close behind arrive."""
        time.sleep(seconds)
        self.read()


def wall_time(hours, minutes, seconds):
    """A time of day in the log as seconds since the epoch, taking the nearest such moment."""
    now = time.time()
    midnight = datetime.datetime.combine(datetime.date.today(), datetime.time())
    t = midnight.timestamp() + int(hours) * 3600 + int(minutes) * 60 + float(seconds)
    if t - now > 12 * 3600:
        t -= 24 * 3600
    return t


def find_cells():
    """The game's nine cells in reading order, by the number in their name; None if not there."""
    games = [app for app in pyatspi.Registry.getDesktop(0) if app and app.name == "quorvane"]
    cells = cells_by_number(games, pyatspi.ROLE_PUSH_BUTTON)
    return [cells[k] for k in range(1, 10)] if len(cells) == 9 else None


def wait_until(predicate, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return predicate()


class Player:
    def __init__(self, keyboard, transcript, cells):
        self.keyboard = keyboard
        self.transcript = transcript
        self.cells = cells
        self.current = 1

    def say(self, key, wanted, what):
        """Presses a key and waits for Orca to say something with wanted in it."""
        mark = self.transcript.mark()
        pressed = self.keyboard.press(key)
        heard = self.transcript.wait_for(mark, wanted)
        check(heard is not None, what)
        return pressed, heard

    def move(self, key, to, shows):
        self.say(key, name_of(to, shows), f"{key} to cell {to}: its name is said, {name_of(to, shows)}")
        self.current = to

    def go_to(self, k, shows):
        while self.current != k:
            key, to = step_towards(self.current, k)
            self.move(key, to, shows)

    def start(self):
        self.say("F10", "メニュー", "F10 opens the menu")
        self.say("Down", "はじめから", "Down reaches はじめから")
        # The focus comes back to the board's current cell.
        self.say("Return", name_of(self.current, ""), "Return starts a game on the board")

    def game(self):
        """One whole game; true if it had a safe cell."""
        transcript = self.transcript
        begin = transcript.mark()
        self.start()
        self.go_to(1, "？")
        safe, fatal, pressed = [], None, None
        for key, k in SNAKE:
            if key:
                self.move(key, k, "？")
            mark = transcript.mark()
            pressed = self.keyboard.press("space")
            # What the cell shows now, as the game tells it; then what Orca made of it.
            cell = self.cells[k - 1]
            if not check(wait_until(lambda: cell.name != name_of(k, "？")), f"cell {k} is revealed"):
                return False
            shows = cell.name
            check(shows in (name_of(k, "ＯＫ"), name_of(k, "ドクロ")), f"cell {k} shows {shows}")
            check(transcript.wait_for(mark, shows) is not None, f"Space on cell {k}: {shows} is said")
            if shows == name_of(k, "ドクロ"):
                fatal = k
                break
            safe.append(k)
        if not check(fatal is not None, "the skull turns up among the nine"):
            return False

        # No key from here on until the game over is heard: it comes with the tick alone.
        over = transcript.wait_for(begin, "ゲームオーバー", timeout=TICK_S + TIMEOUT)
        if check(over is not None, "the game over is said with no key pressed"):
            check(over[0] - pressed >= TICK_S - 0.1,
                  f"at the tick, {over[0] - pressed:.2f} s after the fatal Space")
        transcript.quiet(1.0)

        # Later moves say each cell's name and nothing more.
        after = transcript.mark()
        other = fatal - 1 if fatal % 3 != 1 else fatal + 1
        self.move("Left" if other < fatal else "Right", other, "ＯＵＴ！")
        self.move("Up" if other > 3 else "Down", other - 3 if other > 3 else other + 3, "ＯＵＴ！")
        transcript.quiet(1.0)
        check(not any("ゲームオーバー" in t for t in transcript.since(after)),
              "later moves do not say the game over again")

        said = transcript.since(begin)
        for k in safe:
            check(sum(name_of(k, "ＯＫ") in t for t in said) == 1, f"cell {k}'s ＯＫ is said once")
        check(sum(name_of(fatal, "ドクロ") in t for t in said) == 1, "the skull is said once")
        check(sum("ゲームオーバー" in t for t in said) == 1, "the game over is said once")
        return bool(safe)

    def games_then_about(self):
        """Games until one had a safe cell, then About."""
        for round_ in range(1, MAX_GAMES + 1):
            print(f"-- game {round_}", flush=True)
            if self.game() or failures:
                break
        else:
            check(False, f"a safe cell in {MAX_GAMES} games")
        self.about()
        self.transcript.quiet(1.0)

    def about(self):
        self.say("F10", "メニュー", "F10 opens the menu")
        self.say("Down", "はじめから", "Down reaches はじめから")
        self.say("Down", "バージョン", "Down reaches バージョン")
        _, heard = self.say("Return", "dialog", "Return opens the About window")
        check(heard is not None and ADDRESS in heard[1],
              "the About window is read with its address, Label5")


def run(game_path, log_path, prefs_dir):
    os.makedirs(prefs_dir, exist_ok=True)
    with open(os.path.join(prefs_dir, "user-settings.conf"), "w", encoding="utf-8") as f:
        json.dump(PREFS, f)
    transcript = Transcript(log_path)
    orca = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "logged-orca.py"),
                             log_path, prefs_dir])
    game = None
    try:
        if not check(transcript.wait_for(0, "Screen reader on", timeout=60) is not None,
                     "Orca starts"):
            return
        # Started as a user would, after the screen reader: the game turns its accessibility
        # on because a screen reader runs.
        game = subprocess.Popen([game_path], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        if not check(wait_until(find_cells), "the game and its nine cells show on the bus"):
            return
        keyboard = Keyboard()
        player = Player(keyboard, transcript, find_cells())
        mark = transcript.mark()
        check(wait_until(lambda: keyboard.focus_window("Form1")), "the window is there")
        check(transcript.wait_for(mark, name_of(1, "タイトル")) is not None,
              "the first cell is said when the window gets the focus")

        player.games_then_about()
        said = transcript.since(0)
        check(not any(re.search(r"\breturn\b", t, re.IGNORECASE) for t in said),
              "nothing says \"return\"")
    finally:
        transcript.show()
        stop([orca, game])


def main():
    home = os.environ["HOME"]
    run(sys.argv[1], os.path.join(home, "orca-debug.log"), os.path.join(home, "orca-prefs"))
    return tally()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Under openbox, which offers a minimize button whatever the hints say, the About window is
never lost minimized once it is the game's last window.

last-window.py GAME

The About window has no taskbar entry. Beside the main window a minimize stands (バージョン
brings it back); once the main window is closed, a minimize is undone at once. Minimizing is
asked of openbox as its button does it, by WM_CHANGE_STATE; closing by _NET_CLOSE_WINDOW.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from xdesktop import ABOUT, Checks, Screen, private_home, start_xvfb, stop, wait

NORMAL, ICONIC = 1, 3


def main():
    game = os.path.abspath(sys.argv[1])
    top = tempfile.mkdtemp()
    log = open(os.path.join(top, "x.log"), "w")
    server, name = start_xvfb((1280, 1024), log)
    env = dict(os.environ, DISPLAY=name, **private_home(top))
    for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
        env.pop(key, None)
    children = [server]
    check = Checks()

    try:
        screen = Screen(name)
        if not check(screen.openbox(children, env, log), "openbox runs"):
            return 1
        game_process = subprocess.Popen([game], env=env)
        children.append(game_process)
        if not check(wait(lambda: "Form1" in screen.top_levels()), "Form1 appears"):
            return 1
        time.sleep(0.5)
        screen.open_about()
        if not check(wait(lambda: ABOUT in screen.top_levels()), "バージョン opens the About window"):
            return 1
        windows = screen.top_levels()
        form1, about = windows["Form1"], windows[ABOUT]
        time.sleep(0.5)

        def minimized_for(seconds):
            """Whether About is still minimized after `seconds`, or back at once."""
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline:
                if screen.wm_state(about) == NORMAL and about.get_attributes().map_state:
                    return False
                time.sleep(0.1)
            return screen.wm_state(about) == ICONIC

        screen.client_message(about, "WM_CHANGE_STATE", [ICONIC])
        check(wait(lambda: screen.wm_state(about) == ICONIC, 5),
              "beside the main window, the About window minimizes")
        check(minimized_for(1.5), "and stays minimized: バージョン brings it back")

        screen.client_message(form1, "_NET_CLOSE_WINDOW", [0, 2])
        check(wait(lambda: "Form1" not in screen.top_levels(), 5) and
              game_process.poll() is None, "closing Form1 leaves the game running")
        check(not minimized_for(5), "with the About window restored on the screen")

        for attempt in ("minimized", "minimized once more"):
            screen.client_message(about, "WM_CHANGE_STATE", [ICONIC])
            check(not minimized_for(5) and game_process.poll() is None,
                  f"{attempt} as the last window, it comes back at once")
        return 1 if check.failures else 0
    finally:
        stop(children)
        log.close()
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

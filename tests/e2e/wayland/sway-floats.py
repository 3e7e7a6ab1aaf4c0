#!/usr/bin/env python3
"""Under a private headless sway, a tiling compositor, both windows float at their own size.

sway-floats.py GAME

sway floats a toplevel whose minimum and maximum sizes are equal and tiles any other. It draws
the windows' frames itself (xdg-decoration), so the game draws no title bar of its own. The About
window is opened with the keyboard, through a virtual keyboard (wtype). sway will not run as
root: then it runs as nobody, in a runtime folder of its own that the game may reach as root.
"""
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from xdesktop import ABOUT, stop  # noqa: E402

OUTPUT = (1280, 1024)
# The client areas' fixed widths; the main window's height adds a menu bar of the font's.
WIDTHS = {"Form1": 145, ABOUT: 360}


def windows(ipc):
    tree = json.loads(
        subprocess.run(["swaymsg", "-s", ipc, "-t", "get_tree", "-r"], check=True,
                       capture_output=True, text=True).stdout)
    found = {}

    def walk(node):
        if node.get("type") in ("con", "floating_con") and node.get("name") in WIDTHS:
            found[node["name"]] = node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(tree)
    return found


def wait_for(ipc, names, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        found = windows(ipc)
        if all(n in found for n in names) or time.monotonic() > deadline:
            return found
        time.sleep(0.1)


def main():
    game = os.path.abspath(sys.argv[1])
    top = tempfile.mkdtemp()
    runtime = os.path.join(top, "runtime")
    os.mkdir(runtime, 0o700)
    as_user = []
    if os.getuid() == 0:
        nobody = pwd.getpwnam("nobody")
        os.chmod(top, 0o755)
        os.chown(runtime, nobody.pw_uid, nobody.pw_gid)
        as_user = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                   "--clear-groups"]
    config = os.path.join(top, "config")
    with open(config, "w") as f:
        f.write(f"output HEADLESS-1 resolution {OUTPUT[0]}x{OUTPUT[1]}\nxwayland disable\n")
    os.chmod(config, 0o644)
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": top,
        "XDG_RUNTIME_DIR": runtime,
        "WLR_BACKENDS": "headless",
        "WLR_LIBINPUT_NO_DEVICES": "1",
        "WLR_RENDERER": "pixman",
    }
    log = open(os.path.join(top, "sway.log"), "w")
    sway = subprocess.Popen(as_user + ["sway", "-c", config], env=env, stdout=log,
                            stderr=subprocess.STDOUT)
    game_process = None
    failures = 0
    try:
        deadline = time.monotonic() + 10
        socket = ipc = None
        while time.monotonic() < deadline and not (socket and ipc):
            names = os.listdir(runtime)
            socket = next((n for n in names if n.startswith("wayland-") and
                           not n.endswith(".lock")), None)
            ipc = next((os.path.join(runtime, n) for n in names if n.startswith("sway-ipc")),
                       None)
            time.sleep(0.1)
        if not (socket and ipc):
            log.flush()
            print("sway did not start:\n" + open(log.name).read())
            return 2

        game_env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket,
                        QT_QPA_PLATFORM="wayland")
        for name in ("DISPLAY", "QT_SCALE_FACTOR"):
            game_env.pop(name, None)
        game_process = subprocess.Popen([game], env=game_env)
        if "Form1" not in wait_for(ipc, ["Form1"]):
            print("FAIL Form1 never appeared")
            return 1
        # The first wait lets the game take the new keyboard before the keys come. F10 opens
        # the menu, its second item is バージョン.
        subprocess.run(["wtype", "-s", "1500", "-k", "F10", "-s", "400", "-k", "Down", "-s",
                        "300", "-k", "Down", "-s", "300", "-k", "Return", "-s", "300"],
                       env=game_env, check=True)
        found = wait_for(ipc, list(WIDTHS))
        for name, width in WIDTHS.items():
            node = found.get(name)
            if node is None:
                print(f"FAIL {name} never appeared")
                failures += 1
                continue
            rect, asked = node["rect"], node["geometry"]
            floating = node["type"] == "floating_con"
            # Its own size: as wide as its design, and sway's frame around what it drew.
            own = asked["width"] == width and rect["width"] >= asked["width"] and \
                rect["height"] >= asked["height"]
            on_output = rect["x"] >= 0 and rect["y"] >= 0 and \
                rect["x"] + rect["width"] <= OUTPUT[0] and rect["y"] + rect["height"] <= OUTPUT[1]
            ok = floating and own and on_output
            failures += not ok
            print(f"{'ok  ' if ok else 'FAIL'} {name}: {node['type']} at "
                  f"{rect['x']},{rect['y']} {rect['width']}x{rect['height']}, "
                  f"drawn {asked['width']}x{asked['height']}, design width {width}")
        if game_process.poll() is not None:
            print(f"FAIL the game ended with status {game_process.returncode}")
            failures += 1
        return 1 if failures else 0
    finally:
        stop([sway, game_process])
        log.close()
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Checks that a tree laid out as below /usr (an unpacked package, or / itself) has what the
desktop looks for: check-files.py [--on-path] ROOT APP_ID

The desktop entry named after the app id (what Wayland compositors look up) must validate and
name a program that is there, and on PATH when ROOT is / or with --on-path; its icon must be in the hicolor theme
at every size; the AppStream data must point back at the entry and the program; the manual and
the Debian documents must be there and readable.
"""
import configparser
import gzip
import os
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

from checks import check, finish

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
PROGRAM_DIRS = ("usr/games", "usr/bin")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def svg_square(path):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        print(f"     {e}")
        return False
    box = root.get("viewBox", "").replace(",", " ").split()
    return (root.tag == "{http://www.w3.org/2000/svg}svg" and len(box) == 4
            and float(box[2]) > 0 and float(box[2]) == float(box[3]))


def gunzip(path):
    try:
        with gzip.open(path, "rt", encoding="utf-8") as f:
            return f.read()
    except (OSError, UnicodeDecodeError) as e:
        print(f"     {path}: {e}")
        return None


def main():
    args = sys.argv[1:]
    on_path = args[:1] == ["--on-path"]
    if on_path:
        args = args[1:]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root, app_id = args
    on_path = on_path or os.path.realpath(root) == "/"
    share = os.path.join(root, "usr/share")

    desktop = os.path.join(share, "applications", app_id + ".desktop")
    if not check(os.path.isfile(desktop), f"the desktop entry {desktop} is there"):
        return 1
    run = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
    report = (run.stdout + run.stderr).strip()
    check(run.returncode == 0 and not report, "desktop-file-validate has nothing to say"
          + (f":\n{report}" if report else ""))
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop, encoding="utf-8")
    keys = entry["Desktop Entry"]

    program = keys.get("Exec", "").split()[0] if keys.get("Exec", "").split() else ""
    found = [os.path.join(root, d, program) for d in PROGRAM_DIRS
             if program and os.path.isfile(os.path.join(root, d, program))]
    if check(len(found) == 1 and os.access(found[0], os.X_OK),
             f"Exec's program {program!r} is there once, executable: {found}"):
        if on_path:
            which = shutil.which(program)
            check(which is not None and os.path.realpath(which) == os.path.realpath(found[0]),
                  f"{program} on PATH is {found[0]} ({which})")

    icon = keys.get("Icon", "")
    check(icon == app_id, f"Icon names the app id ({icon!r})")
    hicolor = os.path.join(share, "icons/hicolor")
    for size in ICON_SIZES:
        png = os.path.join(hicolor, f"{size}x{size}/apps/{icon}.png")
        got = png_size(png) if os.path.isfile(png) else None
        check(got == (size, size), f"icon {size}x{size} is a PNG of that size ({got})")
    svg = os.path.join(hicolor, f"scalable/apps/{icon}.svg")
    check(os.path.isfile(svg) and svg_square(svg), "scalable icon is a square SVG")

    metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
    if check(os.path.isfile(metainfo), f"the AppStream data {metainfo} is there"):
        component = ET.parse(metainfo).getroot()
        check(component.findtext("id") == app_id, "its id is the app id")
        launchable = component.findtext("launchable[@type='desktop-id']")
        check(launchable == app_id + ".desktop", f"it launches the desktop entry ({launchable})")
        binaries = [b.text for b in component.findall("provides/binary")]
        check(binaries == [program], f"it provides the entry's program ({binaries})")

    man = os.path.join(share, "man/man6", program + ".6.gz")
    text = gunzip(man) if os.path.isfile(man) else None
    check(text is not None and text.lstrip().startswith(".TH"),
          f"the manual {man} is a gzipped man page")
    doc = os.path.join(share, "doc/quorvane")
    check(os.path.isfile(os.path.join(doc, "copyright")), "the copyright file is there")
    log = gunzip(os.path.join(doc, "changelog.Debian.gz"))
    check(log is not None and log.startswith("quorvane ("), "changelog.Debian.gz reads")

    return finish()


if __name__ == "__main__":
    sys.exit(main())

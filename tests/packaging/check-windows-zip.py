#!/usr/bin/python3
"""Takes the portable Windows zip apart and checks it as a Windows user would meet it.

check-windows-zip.py --zip FILE --exe BUILT_EXE --license LICENSE --epoch-file FILE
                     --homepage URL --version 1.00 --make-zip MAKE_ZIP

The members are quorvane.exe (the built one) and Readme.txt, under ASCII names, dated by the
commit (the epoch file that the build wrote); the Readme is UTF-8 with a byte order mark and CRLF line ends and says what a user
needs; and the zip comes out the same when made again elsewhere, later, in another time zone.
"""
import argparse
import datetime
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

from checks import check, finish

BOM = b"\xef\xbb\xbf"


def commit_date(epoch_file):
    # A zip keeps times to the even second.
    seconds = int(pathlib.Path(epoch_file).read_text(encoding="ascii")) // 2 * 2
    return datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc).timetuple()[:6]


def main():
    args = argparse.ArgumentParser()
    for name in ("zip", "exe", "license", "epoch-file", "homepage", "version", "make-zip"):
        args.add_argument("--" + name, required=True)
    opts = args.parse_args()

    with zipfile.ZipFile(opts.zip) as z:
        infos = z.infolist()
        names = [i.filename for i in infos]
        check(names == ["quorvane.exe", "Readme.txt"],
              f"the members are quorvane.exe and Readme.txt, in this order ({names})")
        for info in infos:
            check(info.filename.isascii() and not info.flag_bits & 0x800,
                  f"{info.filename!r} is an ASCII name, not flagged UTF-8")
            check(info.date_time == commit_date(opts.epoch_file),
                  f"{info.filename!r} is dated by the commit ({info.date_time})")
        members = {n: z.read(n) for n in names}

    check(members.get("quorvane.exe") == pathlib.Path(opts.exe).read_bytes(),
          "quorvane.exe is the built exe, byte for byte")

    readme = members.get("Readme.txt", b"")
    check(readme.startswith(BOM), "the Readme starts with a UTF-8 byte order mark")
    try:
        text = readme[len(BOM):].decode("utf-8")
    except UnicodeDecodeError as e:
        text = ""
        check(False, f"the Readme is UTF-8 ({e})")
    check(text.endswith("\r\n") and re.search(r"\r(?!\n)|(?<!\r)\n", text) is None,
          "every line of the Readme ends with CRLF")
    check(re.search(r"@[A-Z_]+@", text) is None, "no placeholder is left in the Readme")
    plain = text.replace("\r\n", "\n")
    license_text = pathlib.Path(opts.license).read_text(encoding="utf-8").strip()
    copyright_line = next(l for l in license_text.splitlines() if l.startswith("Copyright "))
    v = opts.version
    wanted = [
        ("name and version, Japanese", f"クォルヴェイン (Quorvane) {v} Windows 版"),
        ("name and version, English", f"Quorvane {v} for Windows"),
        ("what it runs on, Japanese", "動作環境\n  Windows 10 / Windows 11 (64 ビット版、x64)"),
        ("what it runs on, English", "64-bit Windows 10 or Windows 11 (x64)"),
        ("how to start the portable game", "quorvane.exe をダブルクリック"),
        ("how to start the portable game, English", "double-click quorvane.exe"),
        ("the installer's name", f"quorvane-{v}-setup.exe"),
        ("the zip's name", f"quorvane-{v}-win64.zip"),
        ("where the installer puts it", "%LOCALAPPDATA%\\Programs\\Quorvane"),
        ("the keys, Japanese", "F10 (または Alt) でメニューを選び"),
        ("the keys for the board, Japanese",
         "矢印キー (← → ↑ ↓) でマスを移り、Space か Enter でめくります"),
        ("the keys, English", "F10 (or Alt) selects the menu"),
        ("the keys for the board, English",
         "The arrow keys move between cells; Space or Enter reveals the framed one."),
        ("how to remove it, Japanese", "「アンインストール」"),
        ("how to remove it, English", "press Uninstall"),
        ("how to remove the portable game", "Delete the folder"),
        ("SmartScreen, Japanese", "「詳細情報」をクリックし、「実行」を押す"),
        ("SmartScreen, English", 'Click "More info", then "Run anyway"'),
        ("unblocking, Japanese", "「プロパティ」を開き、「全般」タブの\n  「許可する」"),
        ("unblocking, English", 'choose Properties, tick "Unblock"'),
        ("the copyright", copyright_line),
        ("the licence named", "MIT License"),
        ("the licence in full", license_text),
        ("the home page, Japanese", f"ホームページ: {opts.homepage}\n"),
        ("the home page, English", f"Home page: {opts.homepage}\n"),
    ]
    for what, needle in wanted:
        check(needle in plain, f"the Readme gives {what}")

    # Made again from copies with other file times, in another time zone.
    with tempfile.TemporaryDirectory() as tmp:
        inputs = []
        for name, data in members.items():
            copy = pathlib.Path(tmp, name)
            copy.write_bytes(data)
            os.utime(copy, (1_000_000_000, 1_000_000_000))
            inputs.append(f"{name}={copy}")
        again = pathlib.Path(tmp, "again.zip")
        env = dict(os.environ, TZ="Pacific/Kiritimati")
        env.pop("SOURCE_DATE_EPOCH", None)
        subprocess.run([sys.executable, opts.make_zip, "--epoch-file", opts.epoch_file,
                        str(again)] + inputs, check=True, env=env)
        check(again.read_bytes() == pathlib.Path(opts.zip).read_bytes(),
              "made again elsewhere, it is the same zip, byte for byte")

    return finish()


if __name__ == "__main__":
    sys.exit(main())

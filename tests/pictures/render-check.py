#!/usr/bin/python3
"""art/render.sh, run twice into folders of its own, makes the committed rasters byte for byte,
and the 1x and 2x artwork is still what earlier releases shipped.
    render-check.py SOURCE_DIR"""
import filecmp
import hashlib
import os
import subprocess
import sys
import tempfile

# SHA-256 of every 1x and 2x picture and master, in the order below, as released with 1.00.
RELEASED = "a2f9b8899b15b3570e1da4ed3e8161c66f8a2a6785d63e416c6d203a40cb64e4"
NUMBERS = [1, 2] + list(range(12, 31))


def released_files(pictures):
    files = [f"images/Image{n}.png" for n in NUMBERS]
    files += sorted(f"images/{name}" for name in os.listdir(os.path.join(pictures, "images"))
                    if name.endswith("@2x.png"))
    files += [f"masters/{m}.png" for m in ("title", "title@2x", "out", "out@2x")]
    return files


def main():
    source = sys.argv[1]
    pictures = os.path.join(source, "src", "pictures")
    failures = 0
    with tempfile.TemporaryDirectory() as top:
        runs = []
        for n in (1, 2):
            out = os.path.join(top, str(n))
            subprocess.run([os.path.join(source, "art", "render.sh"), "--out", out], check=True)
            runs.append(out)
        for folder in ("images", "masters"):
            committed = sorted(os.listdir(os.path.join(pictures, folder)))
            for run in runs:
                made = sorted(os.listdir(os.path.join(run, folder)))
                _, differ, missing = filecmp.cmpfiles(os.path.join(pictures, folder),
                                                      os.path.join(run, folder), committed,
                                                      shallow=False)
                ok = made == committed and not differ and not missing
                failures += not ok
                print(f"{'ok  ' if ok else 'FAIL'} {folder} of run {run[-1]} is the committed one"
                      + ("" if ok else f": differ {differ}, missing {missing}, "
                                       f"extra {sorted(set(made) - set(committed))}"))
    digest = hashlib.sha256()
    for name in released_files(pictures):
        with open(os.path.join(pictures, name), "rb") as f:
            digest.update(f.read())
    ok = digest.hexdigest() == RELEASED
    failures += not ok
    print(f"{'ok  ' if ok else 'FAIL'} the 1x and 2x artwork is as released ({digest.hexdigest()})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""A returning visitor gets a new version whole, by the second load after it is deployed,
whatever the browser's cache holds; the page in play is not reloaded under them:
    web-update.py <site-dir> <second-site-dir>
The second site is the same game built again with another title, loader and module constant.
The host answers as python3 -m http.server does, over files dated days back (so the browser's
cache keeps the first version as fresh), and again with only index.html dated back."""

import os
import sys

import hosting
import webpage as w

FIRST, SECOND = ("Form1", None, None), ("Form1 2", "2", "2")


def version(d, address):
    """Loads the page and says which version its page, loader and module are, all three."""
    if not w.load(d, address):
        return "no start"
    seen = tuple(d.execute_script(
        "const r = document.documentElement;"
        " return [document.title, r.dataset.module || null, r.dataset.loader || null]"))
    return {FIRST: "first", SECOND: "second"}.get(seen, "mixed %r" % (seen,))


def cue_shown(d):
    return d.execute_script("return !document.getElementById('update').hidden")


def visit_then_deploy(site, second, dates):
    """`dates(site)` gives the deploy's dates by file name."""
    with w.private_home() as home, w.chromium(home) as d, hosting.hosted() as host:
        host.deploy(site, ages=dates(site))
        w.check(version(d, host.address) == "first", "the first visit is the first version")
        w.check(hosting.kept_offline(d), "its worker keeps it")
        w.check(not cue_shown(d), "a first visit shows no news of a newer version")

        host.deploy(second, ages=dates(second))
        loads = [version(d, host.address)]
        w.check(w.wait_for(lambda: cue_shown(d), timeout=30),
                "once the second version is in, the page says a newer one is ready")
        # The page goes on with its own version: a game starts and plays.
        w.choose(d, "hajime")
        w.click_cell(d, 1)
        w.check(w.faces(d)[0] in ("Image2", "Image12") and d.title == "Form1",
                "and its game goes on, unreloaded, in the first version")
        for _ in range(3):
            loads.append(version(d, host.address))
        print("loads after the deploy:", loads)
        w.check(all(v in ("first", "second") for v in loads), "every load is wholly one version")
        w.check(all(v == "second" for v in loads[1:]), "the second load and after are the second version")
        w.check(w.pictures_loaded(d), "with its pictures")


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: %s <site-dir> <second-site-dir>" % sys.argv[0])
    site, second = sys.argv[1], sys.argv[2]
    print("-- every file dated five days back")
    visit_then_deploy(site, second, lambda s: {n: 5 * hosting.DAY for n in os.listdir(s)})
    print("-- only index.html dated back")
    visit_then_deploy(site, second, lambda s: {"index.html": 5 * hosting.DAY})
    w.finish()


if __name__ == "__main__":
    main()

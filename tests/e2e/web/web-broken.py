#!/usr/bin/python3
"""A download cut short is never kept, and the page says so rather than showing a dead board;
the next visit, to a healthy host, plays. Other apps' caches on the same origin, and another
folder's copy of the game, keep theirs:
    web-broken.py <site-dir>"""

import hosting
import webpage as w

OUT = ["Image%d" % n for n in range(22, 31)]
FAILED = "ゲームを読み込めませんでした"


def main():
    site = w.site_dir()
    with w.private_home() as home, w.chromium(home) as d, hosting.hosted() as host:
        host.deploy(site, age=5 * hosting.DAY)
        host.cut = {"quorvane.wasm"}
        d.get(host.address)
        shown = w.wait_for(lambda: d.execute_script(
            "const p = document.querySelector('#startfail [data-reason=failed]');"
            " return !!p && p.offsetParent !== null && p.textContent"), timeout=15) or ""
        w.check(FAILED in shown, "a module cut short: the page says it could not load the game")
        w.check(not d.find_element("id", "client").is_displayed(), "in place of the board")
        w.check(w.wait_for(lambda: (hosting.worker_state(d) or [False])[0] is False, timeout=20),
                "the worker's install has ended")
        state = hosting.worker_state(d)
        w.check(not state or not state[2], "and failed: no worker serves the site (%r)" % (state,))
        kept = hosting.cache_entries(d)
        w.check(not any(u.endswith("/quorvane.wasm") for urls in kept.values() for u in urls),
                "no cache holds the short module (%r)" % sorted(kept))

        # Others on the same origin: an app's cache, a copy of the game in another folder, and
        # that copy's cache as versions before this one named it.
        other = host.address.replace("/app/", "/other/")
        planted = {"someapp-v1": other + "data.json",
                   "quorvane %s 0123456789abcdef" % other: other + "index.html",
                   "quorvane-0123456789abcdef": other + "Image1.png"}
        hosting.run_async(d, "const planted = %r; for (const [name, url] of Object.entries(planted))"
                             " await (await caches.open(name)).put(url, new Response('x'));" % planted)

        host.cut = set()
        w.check(w.load(d, host.address), "the next visit, to a healthy host, starts the game")
        w.choose(d, "hajime")
        w.check(w.play_to_skull(d) > 0, "and plays it to the skull")
        w.check(w.wait_for(lambda: w.faces(d) == OUT, timeout=6), "and the game-over picture")
        w.check(hosting.kept_offline(d), "its worker now keeps the site")
        kept = hosting.cache_entries(d)
        for name, url in planted.items():
            w.check(url in kept.get(name, []), "another's cache %r survives the visit" % name)
        ours = [n for n in kept if n.startswith("quorvane " + host.address)]
        w.check(any(host.address + "quorvane.wasm" in kept[n] for n in ours),
                "the site's own cache holds the whole module")
    w.finish()


if __name__ == "__main__":
    main()

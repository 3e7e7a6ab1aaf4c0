#!/usr/bin/python3
"""After one visit the game plays offline: the service worker serves the site's files with the
server gone and the network off (Network.emulateNetworkConditions):
    web-offline.py <site-dir>"""

import webpage as w

OUT = ["Image%d" % n for n in range(22, 31)]


def main():
    site = w.site_dir()
    with w.private_home() as home, w.chromium(home) as d:
        with w.served(site) as (address, _):
            w.check(w.load(d, address), "the first visit loads the game")
            w.check(w.wait_for(lambda: d.execute_script(
                "return !!navigator.serviceWorker && !!navigator.serviceWorker.controller"), timeout=15),
                "a service worker takes the page")
        # The server is gone; the network too.
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        w.check(w.load(d, address), "offline, the page loads again and the module takes it over")
        w.check(w.pictures_loaded(d), "with the title's pictures")
        w.choose(d, "hajime")
        w.check(w.wait_for(lambda: w.pictures_loaded(d), timeout=3), "a new game shows its pictures")
        fatal = w.play_to_skull(d)
        w.check(fatal > 0 and w.wait_for(lambda: w.pictures_loaded(d), timeout=3),
                "the reveals show theirs up to the skull")
        w.check(w.wait_for(lambda: w.faces(d) == OUT, timeout=6)
                and w.wait_for(lambda: w.pictures_loaded(d), timeout=3), "and the game-over picture")
        w.choose(d, "var")
        icon = "const i = document.querySelector('#frmAbout img'); return i.complete && i.naturalWidth"
        w.check(w.wait_for(lambda: d.execute_script(icon) == 32, timeout=3), "the About window opens with its icon")
    w.finish()


if __name__ == "__main__":
    main()

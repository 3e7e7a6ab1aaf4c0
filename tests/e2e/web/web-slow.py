#!/usr/bin/python3
"""On a slow line (400 kbit/s, 400 ms, by CDP network emulation) no click on メニュー before the
module runs is lost without a cue: the menu says it is not ready, then opens for the click it
was given; the picture a new game shows has come by then. Prints the time to ready:
    web-slow.py <site-dir>"""

import time

import hosting
import webpage as w

THROTTLE = {"offline": False, "latency": 400, "downloadThroughput": 400000 / 8,
            "uploadThroughput": 400000 / 8}
# Each click on the menu's title, with what the page showed at that moment.
PROBE = """
window.clicks = [];
document.addEventListener('quorvane-ready', () => { window.readyAt = performance.now(); });
document.addEventListener('click', e => {
    const menu = document.getElementById('menu'), cue = document.getElementById('loading');
    if (!menu || !menu.contains(e.target)) return;
    clicks.push({t: performance.now(), busy: menu.getAttribute('aria-busy'),
                 disabled: menu.getAttribute('aria-disabled'),
                 cue: !!cue && cue.offsetParent !== null && cue.textContent});
}, true);
document.addEventListener('DOMContentLoaded', () => {
    const popup = document.getElementById('menu-popup');
    new MutationObserver((_, o) => {
        if (!popup.hasAttribute('hidden')) { o.disconnect(); window.openedAt = performance.now(); }
    }).observe(popup, {attributes: true, attributeFilter: ['hidden']});
});
"""


def main():
    site = w.site_dir()
    with w.private_home() as home, w.chromium(home) as d, hosting.hosted() as host:
        host.deploy(site, age=5 * hosting.DAY)
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.emulateNetworkConditions", THROTTLE)
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        d.execute_cdp_cmd("Page.navigate", {"url": host.address})
        hosting.click_menu_until(d, "window.readyAt !== undefined", 60, pause=0.25)
        ready = d.execute_script("return window.readyAt")
        w.check(ready is not None, "the module gets ready on the slow line")
        print("time to ready at 400 kbit/s, 400 ms: %.0f ms" % (ready or 0))
        clicks = d.execute_script("return clicks.filter(c => c.t < readyAt)")
        w.check(len(clicks) >= 2, "the menu was clicked while the module loaded (%d times)" % len(clicks))
        loading = [c for c in clicks if c["busy"] == "true" and c["disabled"] == "true" and c["cue"]]
        w.check(loading == clicks, "each of those clicks met a menu that said it was loading (%r)"
                % [c for c in clicks if c not in loading][:3])
        w.check(w.wait_for(lambda: d.execute_script("return window.openedAt !== undefined"), timeout=3),
                "and the menu opened for them once ready, with no click more")
        state = d.execute_script("const m = document.getElementById('menu');"
                                 " return [m.getAttribute('aria-busy'), m.getAttribute('aria-disabled'),"
                                 " document.getElementById('loading').offsetParent !== null]")
        w.check(state == [None, None, False], "the menu no longer says it is loading (%r)" % state)
        fresh = d.execute_script("const e = performance.getEntriesByType('resource')"
                                 ".find(e => /\\/Image1(@\\dx)?\\.png$/.test(e.name)); return e && e.responseEnd")
        w.check(fresh is not None and fresh <= ready,
                "the picture a new game shows came before the module was ready (%s ms)" % fresh)
        # The loop's last click may land just after the module got ready, and close the menu
        # that the remembered click opened: each click after that moment, the remembered one
        # first, toggles it.
        time.sleep(0.5)
        toggles = d.execute_script("return clicks.filter(c => c.t >= readyAt).length")
        shown = d.execute_script("const p = document.getElementById('menu-popup');"
                                 " return !p.hidden && !p.classList.contains('leaving')")
        w.check(shown == (toggles % 2 == 1),
                "the menu is open exactly when the clicks since ready leave it so (%d, %r)"
                % (toggles, shown))
        if not shown:
            d.find_element("id", "menu").click()
        d.find_element("id", "hajime").click()
        w.check(w.wait_for(lambda: w.faces(d) == ["Image1"] * 9 and w.pictures_loaded(d), timeout=1),
                "はじめから shows the new game's pictures at once")
    w.finish()


if __name__ == "__main__":
    main()

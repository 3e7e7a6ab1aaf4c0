#!/usr/bin/python3
"""The site as hosts serve it and as visitors first fetch it:
    web-host.py <site-dir>
- the zip holds one folder with the site and a README.txt;
- under the strict policy the README names, a whole game and About, with no violation;
- opened from disk (file://), the page says it needs a web server;
- Chromium finds the site installable (Page.getInstallabilityErrors);
- a first visit at device-pixel ratios 1 and 2 fetches the one picture set the screen takes
  and no more bytes from the host than before it kept one set only; the page then plays
  offline at that ratio; moved to another ratio, it keeps that set too."""

import os

import hosting
import webpage as w

POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
OUT = ["Image%d" % n for n in range(22, 31)]
# All that the host sent on a first visit, in KiB, page and worker together, when the worker
# kept every file of the site (measured here on the build before it kept one set only).
BEFORE = {1: 187.4, 2: 186.0}
VIOLATIONS = """window.violations = [];
document.addEventListener('securitypolicyviolation',
    e => violations.push(e.violatedDirective + ' ' + e.blockedURI + ' ' + e.sourceFile + ':' + e.lineNumber));"""


def strict_host(site):
    with w.private_home() as home, w.chromium(home) as d, hosting.hosted() as host:
        host.deploy(site)
        host.policy = POLICY
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": VIOLATIONS})
        w.check(w.load(d, host.address), "under the strict policy the module starts")
        places = d.execute_script(
            "const c = document.getElementById('client').getBoundingClientRect();"
            " return %r.map(id => { const r = document.getElementById(id).getBoundingClientRect();"
            " return [r.left - c.left, r.top - c.top]; })" % w.CELLS)
        w.check(places == [[48 * (k % 3), 48 * (k // 3)] for k in range(9)],
                "the nine cells lie on their 3 x 3 pitch (%r)" % (places,))
        w.choose(d, "hajime")
        w.check(w.play_to_skull(d) > 0, "a game plays to the skull")
        w.check(w.wait_for(lambda: w.faces(d) == OUT, timeout=6), "and the game-over picture")
        w.choose(d, "var")
        w.check(w.wait_for(lambda: d.find_element("id", "frmAbout").is_displayed(), timeout=3),
                "About opens")
        box = d.find_element("id", "frmAbout").rect
        w.check(box["width"] > 200 and box["height"] > 100, "at its size (%r)" % box)
        d.find_element("id", "cmdOK").click()
        w.check(w.wait_for(lambda: not d.find_elements("id", "frmAbout"), timeout=3), "and OK closes it")
        w.check(hosting.kept_offline(d), "the worker keeps the site")
        violations = d.execute_script("return violations")
        w.check(violations == [], "with no violation of the policy (%r)" % violations)


def between_ratios(site):
    """At 150 % the page draws its own resampled images where the host's policy lets it, and
    otherwise leaves every cell to the browser's scaling: never a blank cell."""
    for policy, made in ((POLICY, False), (POLICY + "; img-src 'self' blob:", True)):
        with w.private_home() as home, w.chromium(home) as d, hosting.hosted() as host:
            host.deploy(site)
            host.policy = policy
            w.set_pixel_ratio(d, 1.5, 640, 480)
            w.check(w.load(d, host.address), "at 150 %%, under %r, the module starts" % policy)
            w.choose(d, "hajime")

            def cells():
                return d.execute_script(
                    "return [...document.querySelectorAll('#client img')].map(i =>"
                    " [i.complete && i.naturalWidth > 0, (i.currentSrc || '').startsWith('blob:')])")
            want = [[True, made]] * 9
            w.check(w.wait_for(lambda: cells() == want, timeout=5),
                    "at 150 %%, under %r, every cell is drawn, %s (%r)"
                    % (policy, "from the page's own images" if made else "by the browser", cells()))


def from_disk(site):
    with w.private_home() as home, w.chromium(home) as d:
        d.get("file://" + os.path.join(site, "index.html"))
        said = w.wait_for(lambda: d.execute_script(
            "const p = document.querySelector('#startfail [data-reason=file]');"
            " return p && p.offsetParent !== null ? p.textContent : ''"), timeout=10) or ""
        w.check("ウェブサーバーを通して開いてください" in said and "python3 -m http.server" in said,
                "opened from disk, the page says to open it through a web server, and how (%r)" % said)
        w.check(not d.find_element("id", "client").is_displayed(), "in place of the board")


def installable(site):
    with w.private_home() as home, w.chromium(home) as d, hosting.hosted() as host:
        host.deploy(site)
        w.check(w.load(d, host.address) and hosting.kept_offline(d), "the page loads")
        errors = d.execute_cdp_cmd("Page.getInstallabilityErrors", {}).get("installabilityErrors")
        w.check(errors == [], "Chromium finds it installable (%r)" % errors)
        manifest = d.execute_cdp_cmd("Page.getAppManifest", {})
        w.check(not manifest.get("errors"), "its manifest parses (%r)" % manifest.get("errors"))
        app_id = d.execute_cdp_cmd("Page.getAppId", {}).get("appId")
        w.check(app_id == host.address.split("/app/")[0] + "/quorvane", "it has an id of its own (%r)" % app_id)


def first_visit(site, ratio):
    with w.private_home() as home, w.chromium(home) as d, hosting.hosted() as host:
        host.deploy(site)
        w.set_pixel_ratio(d, ratio)
        w.check(w.load(d, host.address), "at ratio %d the first visit starts the game" % ratio)
        w.check(hosting.kept_offline(d), "and its worker keeps it")
        w.wait_for(lambda: d.execute_script("return document.readyState == 'complete'"))
        pictures = sorted(set(f for f in host.files_sent() if f.startswith("Image")))
        suffix = "" if ratio == 1 else "@%dx" % ratio
        wanted = sorted(f for f in os.listdir(site) if f.startswith("Image")
                        and f.endswith(suffix + ".png") and (ratio > 1 or "@" not in f))
        w.check(pictures == wanted, "at ratio %d it fetches only the %s pictures (%d of %d)"
                % (ratio, suffix or "1x", len(pictures), len(wanted)))
        page = d.execute_script(
            "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
            ".reduce((s, e) => s + e.transferSize, 0)") / 1024.0
        sent = host.bytes_sent() / 1024.0
        print("first visit at ratio %d: the page fetched %.1f KiB, the host sent %.1f KiB in %d answers"
              % (ratio, page, sent, len(host.sent)))
        w.check(sent <= BEFORE[ratio], "no more than before (%.1f KiB)" % BEFORE[ratio])
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        w.check(w.load(d, host.address), "offline at ratio %d, the page loads again" % ratio)
        w.check(w.wait_for(lambda: w.pictures_loaded(d), timeout=3), "with the title's pictures")
        w.choose(d, "hajime")
        w.check(w.wait_for(lambda: w.pictures_loaded(d), timeout=3), "a new game shows its pictures")
        w.check(w.play_to_skull(d) > 0 and w.wait_for(lambda: w.pictures_loaded(d), timeout=3),
                "up to the skull")
        w.check(w.wait_for(lambda: w.faces(d) == OUT, timeout=6)
                and w.wait_for(lambda: w.pictures_loaded(d), timeout=3), "and the game-over picture")
        scale = d.execute_script("return document.getElementById('Image3').currentSrc")
        w.check(scale.endswith(suffix + ".png") and (ratio > 1 or "@" not in scale),
                "drawn from the set of its ratio (%s)" % scale)


def another_screen(site):
    """After a move to a screen of another ratio the worker keeps that ratio's set too."""
    with w.private_home() as home, w.chromium(home) as d, hosting.hosted() as host:
        host.deploy(site)
        w.set_pixel_ratio(d, 1)
        w.check(w.load(d, host.address) and hosting.kept_offline(d), "a first visit at ratio 1")
        # The other screen is larger too; the page hears of the move from the resize.
        w.set_pixel_ratio(d, 2, width=800, height=600)
        doubles = sorted(f for f in os.listdir(site) if f.startswith("Image") and "@2x" in f)

        def kept_doubles():
            urls = [u for us in hosting.cache_entries(d).values() for u in us]
            return all(host.address + f in urls for f in doubles)
        w.check(w.wait_for(kept_doubles, timeout=15), "moved to ratio 2, the worker keeps the @2x set")
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        w.check(w.load(d, host.address), "offline at ratio 2, the page loads")
        w.choose(d, "hajime")
        w.check(w.wait_for(lambda: w.pictures_loaded(d), timeout=3)
                and d.execute_script("return document.getElementById('Image3').currentSrc").endswith("@2x.png"),
                "and a new game shows the @2x pictures")


def the_zip(site):
    """The zip beside the site holds it in one folder, with a readme on serving it."""
    import glob
    import zipfile
    found = glob.glob(os.path.join(os.path.dirname(site), "packages", "quorvane-*-web.zip"))
    w.check(len(found) == 1, "the site's zip is built (%r)" % found)
    if not found:
        return
    folder = os.path.basename(found[0])[:-len(".zip")]
    with zipfile.ZipFile(found[0]) as z:
        names = [n for n in z.namelist() if not n.endswith("/")]
        readme = z.read(folder + "/README.txt").decode() if folder + "/README.txt" in names else ""
    w.check(sorted(names) == sorted(folder + "/" + f for f in os.listdir(site) + ["README.txt"]),
            "it unpacks into %s/: the site and README.txt" % folder)
    w.check("python3 -m http.server" in readme and POLICY in readme,
            "whose README names the command that serves it, and the policy a host needs")


def main():
    site = w.site_dir()
    the_zip(site)
    strict_host(site)
    between_ratios(site)
    from_disk(site)
    installable(site)
    for ratio in (1, 2):
        first_visit(site, ratio)
    another_screen(site)
    w.finish()


if __name__ == "__main__":
    main()

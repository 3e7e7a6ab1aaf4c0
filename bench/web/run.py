#!/usr/bin/python3
"""The web page against a floor in headless Chromium from localhost:
    bench/web/run.py <site-dir> [runs]
The floor (floor.html) is static HTML with the same menu bar and nine <img> of the same
pictures, a menu that opens on a click, and no wasm. Game and floor load in turn, each in a
fresh browser with an empty cache, after one warm-up pair; then both again on a slow line
(400 kbit/s, 400 ms, by CDP network emulation). Writes bench/results-web.md
(BENCH_RESULTS=FILE elsewhere)."""

import datetime
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e", "web"))
import hosting  # noqa: E402
import webpage as w  # noqa: E402

# The slow line of a phone on a poor signal.
SLOW = {"offline": False, "latency": 400, "downloadThroughput": 400000 / 8,
        "uploadThroughput": 400000 / 8}
# At the document's start: every cell's paint is timed (Element Timing), the module's start,
# and the first accepted click on the menu's title is the first change of the menu's popup.
PROBE = """
document.addEventListener('quorvane-ready', () => { window.benchReady = performance.now(); });
window.benchPaints = [];
new PerformanceObserver(list => list.getEntries().forEach(e => benchPaints.push(e.renderTime || e.loadTime)))
    .observe({type: 'element', buffered: true});
new MutationObserver(records => records.forEach(r => r.addedNodes.forEach(n => {
    if (n.nodeType == 1 && n.matches('#client img')) n.setAttribute('elementtiming', 'cell');
}))).observe(document, {childList: true, subtree: true});
document.addEventListener('DOMContentLoaded', () => {
    const popup = document.getElementById('menu-popup');
    new MutationObserver((_, o) => {
        if (popup.hasAttribute('hidden')) return;
        o.disconnect();
        window.benchClick = performance.now();
    }).observe(popup, {attributes: true, attributeFilter: ['hidden']});
});
"""


def renderer_pss_kib(root):
    """The largest proportional set among the page renderers below the driver's process: the
    page's own, which is larger than a spare one; shared pages count by their share."""
    parents = {}
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                with open("/proc/%s/stat" % pid) as f:
                    parents[int(pid)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                pass

    def below(pid):
        while pid in parents:
            pid = parents[pid]
            if pid == root:
                return True
        return False
    best = 0
    for pid in parents:
        if not below(pid):
            continue
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                cmdline = f.read()
            if b"--type=renderer" not in cmdline or b"--top-chrome-webui" in cmdline:
                continue
            with open("/proc/%d/smaps_rollup" % pid) as f:
                for line in f:
                    if line.startswith("Pss:"):
                        best = max(best, int(line.split()[1]))
        except OSError:
            pass
    return best


def one_run(address, page, line=None):
    with w.private_home() as home, w.chromium(home) as d:
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        if line:
            d.execute_cdp_cmd("Network.emulateNetworkConditions", line)
        d.set_script_timeout(20)
        # The clicks on the menu's title start with the navigation; it goes on in the
        # background while the driver clicks.
        d.execute_cdp_cmd("Page.navigate", {"url": address + page})
        hosting.click_menu_until(d, "window.benchClick !== undefined", 60 if line else 20)
        # Everything the page fetches on its own, the holders' pictures too, has come.
        w.wait_for(lambda: d.execute_script("return document.readyState == 'complete'"), timeout=10)
        time.sleep(1.0)
        paints = d.execute_script("return benchPaints")
        click = d.execute_script("return window.benchClick")
        ready = d.execute_script("return window.benchReady")
        transferred = d.execute_script(
            "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
            ".reduce((s, e) => s + e.transferSize, 0)")
        rss = renderer_pss_kib(d.service.process.pid)
        return {"board": max(paints) if len(paints) == 9 else None, "click": click, "ready": ready,
                "bytes": transferred, "rss": rss / 1024.0}


def site_size(site):
    return sum(os.path.getsize(os.path.join(site, f)) for f in os.listdir(site))


def main():
    site = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    results = os.environ.get("BENCH_RESULTS", os.path.join(HERE, "..", "results-web.md"))
    floor_dir = tempfile.mkdtemp(prefix="quorvane-floor-")
    try:
        # The floor's folder: the page and the pictures it shows, nothing else.
        shutil.copy(os.path.join(HERE, "floor.html"), os.path.join(floor_dir, "index.html"))
        for n in range(13, 22):
            for suffix in ("", "@2x"):
                shutil.copy(os.path.join(site, "Image%d%s.png" % (n, suffix)), floor_dir)
        samples = {"fast": {"game": [], "floor": []}, "slow": {"game": [], "floor": []}}
        with w.served(site) as (game_address, _), w.served(floor_dir) as (floor_address, _):
            for line_name, line in (("fast", None), ("slow", SLOW)):
                for i in range(runs + 1):
                    for name, address in (("game", game_address), ("floor", floor_address)):
                        sample = one_run(address, "", line)
                        if i > 0:
                            samples[line_name][name].append(sample)
                        print(line_name, name, i, sample, flush=True)
        write(results, samples, site_size(site), runs)
    finally:
        shutil.rmtree(floor_dir, ignore_errors=True)


def summary(values):
    values = [v for v in values if v is not None]
    if not values:
        return None, "–"
    m = statistics.median(values)
    return m, "%.1f (%.1f–%.1f)" % (m, min(values), max(values))


def write(path, samples, size, runs):
    chromium = subprocess.run(["/usr/bin/chromium", "--version"], capture_output=True, text=True).stdout.strip()
    rows = []
    verdicts = []
    slow = " at 400 kbit/s, 400 ms"
    for line, key, label, target in (
            ("fast", "board", "navigation to the title board painted (ms)", 1.20),
            ("fast", "ready", "navigation to the module ready (ms)", None),
            ("fast", "click", "navigation to the first click accepted (ms)", None),
            ("fast", "bytes", "bytes transferred (KiB)", None),
            ("fast", "rss", "renderer's Pss (MiB)", None),
            ("slow", "board", "navigation to the title board painted%s (ms)" % slow, None),
            ("slow", "ready", "navigation to the module ready%s (ms)" % slow, None),
            ("slow", "click", "navigation to the first click accepted%s (ms)" % slow, None)):
        scale = 1 / 1024.0 if key == "bytes" else 1
        g, gs = summary([s[key] * scale if s[key] is not None else None for s in samples[line]["game"]])
        f, fs = summary([s[key] * scale if s[key] is not None else None for s in samples[line]["floor"]])
        ratio = g / f if g and f else None
        met = "–" if target is None or ratio is None else ("yes" if ratio <= target else "**no**")
        rows.append("| %s | %s | %s | %s | %s | %s |" % (
            label, gs, fs, "%.3f" % ratio if ratio else "–", "≤ %.2f × floor" % target if target else "–", met))
        if target:
            verdicts.append(met == "yes")
    # 350 kB: room for the 3x and 4x artwork.
    size_met = size <= 350 * 1000
    rows.append("| site's size (KiB, before compression) | %.1f | – | – | ≤ 341.8 | %s |" % (
        size / 1024.0, "yes" if size_met else "**no**"))
    text = """# Web benchmark

`make bench` loads the page and a floor page in headless Chromium from localhost, in turn, each in
a fresh browser with its cache off, after one warm-up pair, then both again on a slow line
emulated by CDP (`bench/web/run.py`). A click on the menu's title before the module runs is
kept and answered once it does, so the first accepted click comes with the module. Medians
(min–max) of %d runs each, measured %s with %s.

| measure | game | floor | game/floor | target | met |
| --- | --- | --- | --- | --- | --- |
%s
""" % (runs, datetime.date.today().isoformat(), chromium, "\n".join(rows))
    with open(path, "w") as f:
        f.write(text)
    print(text)


if __name__ == "__main__":
    main()

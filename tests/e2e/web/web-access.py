#!/usr/bin/python3
"""The page as assistive technology sees it, from Chromium's accessibility tree through the
DevTools protocol (Accessibility.getFullAXTree):
    web-access.py <site-dir>"""

import webpage as w

DIGITS = "１２３４５６７８９"
LABELS = ["ソフト　　　　：　Quorvane", "バージョン　：　1.00", "製作 　　　　：　ぽむる",
          "ホームページ　：　Ｋｅｓｐｉｒｏ", "https://kespiro.example/quorvane/"]


def tree(d):
    return d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]


def value(node, key):
    return (node.get(key) or {}).get("value")


def prop(node, name):
    for p in node.get("properties", []):
        if p["name"] == name:
            return p["value"].get("value")
    return None


def role_names(d, role):
    return [value(n, "name") for n in tree(d) if value(n, "role") == role and not n.get("ignored")]


def cell_names(d):
    return [n for n in role_names(d, "gridcell") if n and n.startswith("マス")]


def news(d):
    """The live region's text, as the tree holds it."""
    nodes = {n["nodeId"]: n for n in tree(d)}
    region = [n for n in nodes.values() if prop(n, "live") == "polite"
              and prop(nodes.get(n.get("parentId"), {}), "live") is None]
    if len(region) != 1:
        return None
    texts = []

    def walk(node):
        if value(node, "role") == "StaticText":
            texts.append(value(node, "name"))
        for child in node.get("childIds", []):
            if child in nodes:
                walk(nodes[child])
    walk(region[0])
    return texts


def main():
    site = w.site_dir()
    with w.private_home() as home, w.served(site) as (address, _), w.chromium(home) as d:
        w.check(w.load(d, address), "the module takes over the page")
        d.execute_cdp_cmd("Accessibility.enable", {})
        w.check(cell_names(d) == ["マス%s：タイトル" % c for c in DIGITS],
                "nine grid cells named by their faces on the title")
        nodes = {n["nodeId"]: n for n in tree(d)}
        boards = [n for n in nodes.values() if value(n, "role") == "grid" and value(n, "name") == "盤面"]
        w.check(len(boards) == 1, "the board is one grid named 盤面")
        rows = [nodes[c] for c in boards[0].get("childIds", [])] if boards else []
        w.check([value(r, "role") for r in rows] == ["row"] * 3
                and all([value(nodes[c], "role") for c in r.get("childIds", [])] == ["gridcell"] * 3
                        for r in rows), "of three rows of three cells")
        w.check(role_names(d, "menubar") is not None and len(role_names(d, "menubar")) == 1, "a menu bar")
        w.check("メニュー" in role_names(d, "menuitem"), "with the menu メニュー")
        disabled = [prop(n, "disabled") for n in tree(d) if value(n, "role") == "gridcell"
                    and (value(n, "name") or "").startswith("マス")]
        w.check(disabled == [True] * 9, "the title's cells are disabled")

        # Counted in the page: one new node in the region for each piece of news.
        d.execute_script("""window.heard = [];
            new MutationObserver(ms => ms.forEach(m => m.addedNodes.forEach(n => heard.push(n.textContent))))
                .observe(document.getElementById('news'), {childList: true});""")
        w.choose(d, "hajime")
        w.check(cell_names(d) == ["マス%s：？" % c for c in DIGITS], "a new game names every cell ？")
        w.check(d.execute_script("return heard") == [], "a new game is not announced")
        fatal = 0
        for k in range(1, 10):
            w.click_cell(d, k)
            name = cell_names(d)[k - 1]
            if name.endswith("ドクロ"):
                fatal = k
            heard = news(d)
            w.check(heard == [name], "the live region says %s after the reveal (%s)" % (name, heard))
            if fatal:
                break
        w.check(fatal > 0, "the game reaches the skull")
        w.check(w.wait_for(lambda: news(d) == ["ゲームオーバー：ＯＵＴ！"], timeout=6),
                "the live region says the game is over")
        w.check(w.wait_for(lambda: d.execute_script("return heard.length") == fatal + 1, timeout=5),
                "after each reveal and the game over")
        import time
        time.sleep(2.5)  # a further tick
        w.check(d.execute_script("return heard") [-1] == "ゲームオーバー：ＯＵＴ！"
                and d.execute_script("return heard.length") == fatal + 1, "the game over is told once")
        boards = [n for n in tree(d) if value(n, "role") == "grid" and value(n, "name") == "盤面"]
        w.check(boards and value(boards[0], "description") == "ゲームオーバー：ＯＵＴ！",
                "the board's description says the game is over")

        w.choose(d, "var")
        dialogs = [n for n in tree(d) if value(n, "role") == "dialog"]
        w.check(len(dialogs) == 1 and value(dialogs[0], "name") == "バージョン", "the About dialog named バージョン")
        w.check(dialogs and value(dialogs[0], "description") == " ".join(LABELS),
                "and described by its labels (%r)" % (dialogs and value(dialogs[0], "description")))
        texts = role_names(d, "StaticText")
        for label in LABELS:
            w.check(label in texts, "the About dialog shows " + label)
        buttons = role_names(d, "button")
        w.check("OK" in buttons and "ＨＰへ行く" in buttons, "and its two buttons")
        focusedNodes = [value(n, "name") for n in tree(d)
                        if prop(n, "focused") and value(n, "role") != "RootWebArea"]
        w.check(focusedNodes == ["OK"], "with OK focused")
    w.finish()


if __name__ == "__main__":
    main()

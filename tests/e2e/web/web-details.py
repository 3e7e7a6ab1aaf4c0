#!/usr/bin/python3
"""What a whole game in the page does not reach, each in the way a player or a screen reader
meets it: the board's keys one at a time, the menu's open state through every way of opening
and closing it, About's drag ended by the release, About's places against the design table,
the message box's accessible name, and the focus frame as the focus comes and goes:
    web-details.py <site-dir> <about_design_table>"""

import subprocess
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import webpage as w

HIDDEN, SAFE, SKULL = "Image1", "Image2", "Image12"
TITLE = ["Image%d" % n for n in range(13, 22)]


def key(d, *keys):
    ActionChains(d).send_keys(*keys).perform()


def focused(d):
    return d.execute_script("return document.activeElement && document.activeElement.id")


def framed(d):
    """The cells that show the focus frame, by number."""
    return d.execute_script(
        "return %r.map((id, i) => document.getElementById(id).classList.contains('frame') ? i + 1 : 0)"
        ".filter(k => k)" % w.CELLS)


def menu_open(d):
    """What the page shows and what it tells assistive technology, together."""
    shown = d.find_element("id", "menu-popup").is_displayed()
    expanded = d.find_element("id", "menu").get_attribute("aria-expanded") == "true"
    return shown if shown == expanded else "shown %s but aria-expanded %s" % (shown, expanded)


def close_about(d):
    """By OK's own click, wherever the window has put it."""
    d.execute_script("document.getElementById('cmdOK').click()")


def reload(d, address):
    w.check(w.load(d, address), "the page loads again")
    w.check(w.faces(d) == TITLE, "on its title board")


def board_keys(d, address):
    reload(d, address)
    w.choose(d, "hajime")
    key(d, Keys.TAB)
    w.check(focused(d) == "Image3", "Tab goes onto the board")
    for arrow, cell in ((Keys.ARROW_RIGHT, "Image4"), (Keys.ARROW_DOWN, "Image7"),
                        (Keys.ARROW_LEFT, "Image6"), (Keys.ARROW_UP, "Image3")):
        key(d, arrow)
        w.check(focused(d) == cell and w.faces(d) == [HIDDEN] * 9,
                "one arrow moves to %s and reveals nothing (%s)" % (cell, w.faces(d)))
    key(d, Keys.ARROW_RIGHT, Keys.ARROW_DOWN)
    shown = w.faces(d)
    key(d, Keys.SPACE)
    after = w.faces(d)
    changed = [k + 1 for k in range(9) if after[k] != shown[k]]
    w.check(changed == [5] and after[4] in (SAFE, SKULL),
            "Space then reveals the current cell alone (changed %s)" % changed)
    if after[4] == SAFE:
        key(d, Keys.ARROW_LEFT)
        key(d, Keys.ENTER)
        changed = [k + 1 for k in range(9) if w.faces(d)[k] != after[k]]
        w.check(changed == [4], "Enter reveals the current cell alone (changed %s)" % changed)


def menu(d, address):
    reload(d, address)
    title = d.find_element("id", "menu")
    title.click()
    w.check(menu_open(d) is True, "a click on the title opens the menu, marked open")
    title.click()
    w.check(menu_open(d) is False, "a second click on the title closes it")

    title.click()
    board = d.find_element("id", "Image7")
    ActionChains(d).move_to_element_with_offset(board, 0, 0).click().perform()
    w.check(menu_open(d) is False, "a press elsewhere closes it")
    w.check(w.faces(d) == TITLE, "and does nothing else")

    title.click()
    key(d, Keys.ESCAPE)
    w.check(menu_open(d) is False and focused(d) == "menu", "Escape on the open title closes it")

    # By keyboard: F10, then Down opens on the first item.
    key(d, Keys.F10, Keys.ARROW_DOWN)
    w.check(menu_open(d) is True and focused(d) == "hajime", "Down opens it on はじめから")
    key(d, Keys.ESCAPE)
    w.check(menu_open(d) is False and focused(d) == "menu",
            "Escape on はじめから closes the menu onto its title")
    w.check(w.faces(d) == TITLE, "and chooses nothing")
    key(d, Keys.ARROW_DOWN)
    key(d, Keys.TAB)
    w.check(menu_open(d) is False, "Tab in the open menu closes it")
    w.check(w.faces(d) == TITLE and not d.find_elements("id", "frmAbout"),
            "and chooses nothing")

    key(d, Keys.F10, Keys.ARROW_UP)
    w.check(menu_open(d) is True and focused(d) == "var",
            "Up on the title opens the menu on its last item, バージョン")
    key(d, Keys.ESCAPE)
    key(d, Keys.ARROW_DOWN, Keys.SPACE)
    w.check(menu_open(d) is False and w.faces(d) == [HIDDEN] * 9,
            "Space on はじめから chooses it and closes the menu")


def about_drag(d, address):
    reload(d, address)
    w.choose(d, "var")
    caption = d.find_element("id", "frmAbout-caption")
    start = d.find_element("id", "frmAbout").rect
    ActionChains(d).move_to_element(caption).click_and_hold().move_by_offset(40, 30) \
        .release().perform()
    dropped = d.find_element("id", "frmAbout").rect
    w.check((dropped["x"] - start["x"], dropped["y"] - start["y"]) == (40, 30),
            "a drag by the title bar moves About")
    # The button up, the pointer crosses the title bar and goes on.
    ActionChains(d).move_to_element(caption).move_by_offset(-30, 2).move_by_offset(60, -2) \
        .move_by_offset(0, 80).perform()
    after = d.find_element("id", "frmAbout").rect
    w.check((after["x"], after["y"]) == (dropped["x"], dropped["y"]),
            "after the release it no longer follows the pointer (%r, %r)" % (dropped, after))
    close_about(d)


def about_layout(d, address, table):
    reload(d, address)
    w.choose(d, "var")
    designed = {}
    for line in subprocess.run([table], check=True, capture_output=True, text=True).stdout.splitlines():
        name, *box = line.split()
        designed[name] = [int(v) for v in box]
    w.check(len(designed) == 8, "the design table lists the five labels, two buttons and client")
    placed = d.execute_script("""
        const client = document.getElementById('frmAbout-client').getBoundingClientRect();
        const out = {client: [0, 0, client.width, client.height]};
        for (const id of arguments[0]) {
            const r = document.getElementById(id).getBoundingClientRect();
            out[id] = [r.left - client.left, r.top - client.top, r.width, r.height];
        }
        return out;""", [n for n in designed if n != "client"])
    for name, box in designed.items():
        got = placed.get(name)
        w.check(got is not None and [round(v) for v in got[:2]] == box[:2]
                and got[2] >= box[2] - 0.5 and got[3] >= box[3] - 0.5,
                "%s is at its designed place %r, at least its designed size (%r)" % (name, box, got))
    close_about(d)


def message_box(d, address):
    reload(d, address)
    d.execute_cdp_cmd("Accessibility.enable", {})
    w.choose(d, "var")
    d.execute_script("StartSysInfo()")
    w.check(w.wait_for(lambda: d.execute_script("return document.querySelector('[role=alertdialog], dialog')"),
                       timeout=3), "StartSysInfo shows its message box")
    nodes = d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    boxes = [(n.get("role") or {}).get("value") + ":" + str((n.get("name") or {}).get("value"))
             for n in nodes if (n.get("role") or {}).get("value") in ("dialog", "alertdialog")
             and not n.get("ignored") and (n.get("name") or {}).get("value") != "バージョン"]
    w.check(boxes in (["alertdialog:Project1"], ["dialog:Project1"]),
            "the message box is a dialog named by its title, Project1 (%r)" % boxes)
    key(d, Keys.ENTER)
    close_about(d)


def focus_frame(d, address):
    reload(d, address)
    w.choose(d, "hajime")
    # A focus given without the keyboard, as a screen reader or a script gives it.
    d.execute_script("document.getElementById('Image3').focus()")
    w.check(focused(d) == "Image3" and framed(d) == [], "a first focus without Tab shows no frame")
    d.execute_script("document.activeElement.blur()")
    d.find_element("id", "menu").click()
    key(d, Keys.ESCAPE, Keys.TAB)
    w.check(focused(d) == "Image3" and framed(d) == [1], "Tab into the board frames the cell")
    key(d, Keys.ARROW_RIGHT)
    w.check(framed(d) == [2], "the frame follows the arrow")
    key(d, Keys.TAB)
    w.check(not str(focused(d)).startswith("Image") and framed(d) == [],
            "Tab out of the board takes the frame with it (%r)" % framed(d))
    ActionChains(d).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    w.check(focused(d) == "Image4" and framed(d) == [2], "Shift+Tab back frames the cell again")
    key(d, Keys.F10)
    w.check(focused(d) == "menu" and framed(d) == [], "F10 takes the frame off the board")
    key(d, Keys.ESCAPE)


def main():
    site = w.site_dir()
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    table = sys.argv[2]
    with w.private_home() as home, w.served(site) as (address, _), w.chromium(home) as d:
        w.check(w.load(d, address), "the module takes over the page")
        board_keys(d, address)
        menu(d, address)
        about_drag(d, address)
        about_layout(d, address, table)
        message_box(d, address)
        focus_frame(d, address)
    w.finish()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Where a press and the focus go around the menu and the About window, in headless Chromium
through WebDriver: the press that closes the menu does nothing else, a choice and a closed
About window give the focus back:
    web-focus.py <site-dir>"""

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import webpage as w
from webpage import focused, key

HIDDEN = "Image1"


def menu_open(d):
    return d.find_element("id", "menu").get_attribute("aria-expanded") == "true"


def dismissal(d):
    w.choose(d, "hajime")
    # A click on a cell, on the About window's title bar and OK, and a tap on a cell, each while
    # the menu is open: the menu closes and nothing else happens.
    w.choose(d, "var")
    about = d.find_element("id", "frmAbout").rect
    for what, press in [
            ("a click on cell 5", lambda: w.click_cell(d, 5)),
            ("a press dragging About's title bar", lambda: ActionChains(d).drag_and_drop_by_offset(
                d.find_element("id", "frmAbout-caption"), 30, 20).perform()),
            ("a click on About's OK", lambda: d.find_element("id", "cmdOK").click()),
            ("a tap on cell 7", lambda: w.tap(d, "Image9"))]:
        d.find_element("id", "menu").click()
        w.check(menu_open(d), "the menu is open before " + what)
        press()
        w.check(not menu_open(d), what + " closes the menu")
        w.check(w.faces(d) == [HIDDEN] * 9, what + " reveals nothing (%r)" % w.faces(d))
        w.check(d.find_elements("id", "frmAbout") and d.find_element("id", "frmAbout").rect == about,
                what + " leaves About where it was")
    w.click_cell(d, 5)
    w.check(w.faces(d)[4] != HIDDEN, "the next click on a cell reveals it")
    d.find_element("id", "cmdOK").click()


def focus_back(d):
    d.find_element("tag name", "body").click()
    # Onto the board by keyboard, then はじめから by keyboard and by mouse.
    key(d, Keys.F10, Keys.ENTER, Keys.ENTER, Keys.TAB, Keys.ARROW_RIGHT)
    w.check(focused(d) == "Image4", "the keyboard is on the board's second cell")
    key(d, Keys.F10, Keys.ARROW_DOWN, Keys.ENTER)
    w.check(w.faces(d) == [HIDDEN] * 9 and focused(d) == "Image4",
            "はじめから by keyboard gives the focus back to the cell it left (%s)" % focused(d))
    w.choose(d, "hajime")
    w.check(focused(d) == "Image4",
            "はじめから by mouse leaves the focus on that cell (%s)" % focused(d))

    # About closed by OK, by ×, by Escape and by Enter: the focus goes back to the cell.
    for what, close in [("Escape", lambda: key(d, Keys.ESCAPE)),
                        ("Enter on OK", lambda: key(d, Keys.ENTER)),
                        ("a click on OK", lambda: d.find_element("id", "cmdOK").click()),
                        ("a click on ×", lambda: d.find_element("id", "frmAbout-close").click())]:
        key(d, Keys.F10, Keys.ARROW_UP, Keys.ENTER)
        w.check(focused(d) == "cmdOK", "バージョン puts the focus on OK (%s)" % focused(d))
        close()
        w.check(not d.find_elements("id", "frmAbout"), what + " closes About")
        w.check(focused(d) == "Image4", what + " gives the focus back to the cell (%s)" % focused(d))

    # Put elsewhere meanwhile, the focus stays there.
    key(d, Keys.F10, Keys.ARROW_UP, Keys.ENTER)
    d.find_element("id", "menu").click()
    d.find_element("id", "menu").click()
    w.check(focused(d) == "menu", "the focus went to the menu's title meanwhile")
    d.execute_script("document.getElementById('frmAbout-close').click()")
    w.check(focused(d) == "menu", "closing About then leaves it there (%s)" % focused(d))


def main():
    site = w.site_dir()
    with w.private_home() as home, w.served(site) as (address, _), w.chromium(home) as d:
        w.check(w.load(d, address), "the module takes over the page")
        d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        dismissal(d)
        focus_back(d)
    w.finish()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The game in headless Chromium through WebDriver, as a player plays it with the mouse, the
keyboard and a touch screen:
    web-game.py <site-dir>"""

import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import webpage as w
from webpage import focused, key

HIDDEN, SAFE, SKULL = "Image1", "Image2", "Image12"
TITLE = ["Image%d" % n for n in range(13, 22)]
OUT = ["Image%d" % n for n in range(22, 31)]
HOME_PAGE = "https://kespiro.example/quorvane/"


def time_to_out(driver):
    """Reveals the cells in order until the skull, in the page; returns the ms from that click
    until the game-over picture shows."""
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const first = document.getElementById('Image3');
        let clicked;
        new MutationObserver((_, o) => {
            if (first.getAttribute('src') == 'Image22.png') { o.disconnect(); done(performance.now() - clicked); }
        }).observe(first, {attributes: true});
        for (const id of %r) {
            const cell = document.getElementById(id);
            clicked = performance.now();
            cell.dispatchEvent(new MouseEvent('click', {bubbles: true}));
            if (cell.getAttribute('src') == 'Image12.png') break;
        }
        setTimeout(() => done(-1), 8000);
    """ % w.CELLS)


def mouse_game(d):
    w.check(d.title == "Form1", "the document's title is Form1")
    w.check(d.execute_script("return document.documentElement.lang") == "ja", "the page is Japanese")
    w.check(w.faces(d) == TITLE, "the title board is shown at start")
    w.click_cell(d, 5)
    w.check(w.faces(d) == TITLE, "a click on the title board does nothing")

    w.choose(d, "hajime")
    w.check(w.faces(d) == [HIDDEN] * 9, "はじめから puts the question mark on every cell")
    w.check(d.find_element("id", "menu-popup").is_displayed() is False, "the menu closes on a choice")
    fatal = w.play_to_skull(d)
    shown = w.faces(d)
    w.check(fatal > 0 and shown[:fatal - 1] == [SAFE] * (fatal - 1)
            and shown[fatal:] == [HIDDEN] * (9 - fatal), "safe cells show OK, the fatal one the skull")
    if fatal < 9:
        w.click_cell(d, 9)
        w.check(w.faces(d)[8] == HIDDEN, "after the skull the board is locked")
    w.check(w.wait_for(lambda: w.faces(d) == OUT, timeout=6), "the game-over picture comes")

    # Timed in the page, from the click: never early, and on time within generous bounds.
    w.choose(d, "hajime")
    elapsed = time_to_out(d)
    w.check(1999 <= elapsed <= 4000, "the tick comes about 2000 ms after the fatal click (%.0f ms)" % elapsed)

    w.choose(d, "hajime")
    restart = restart_after_skull(d)
    w.check(restart["restartedAfter"] < 1500, "the restart came %.0f ms after the skull" % restart["restartedAfter"])
    w.check(not restart["outShown"] and w.faces(d) == [HIDDEN] * 9,
            "a new game within the 2000 ms cancels the game-over picture")


def restart_after_skull(driver):
    """In the page: reveals up to the skull, chooses はじめから 500 ms later, and watches the
    cells for 3 s after the skull."""
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const ids = %r;
        let outShown = false, skullAt = 0, restartedAfter = -1;
        const watch = new MutationObserver(() => {
            if (ids.some(id => document.getElementById(id).getAttribute('src') == 'Image22.png')) outShown = true;
        });
        ids.forEach(id => watch.observe(document.getElementById(id), {attributes: true}));
        for (const id of ids) {
            const cell = document.getElementById(id);
            cell.dispatchEvent(new MouseEvent('click', {bubbles: true}));
            if (cell.getAttribute('src') == 'Image12.png') { skullAt = performance.now(); break; }
        }
        setTimeout(() => {
            restartedAfter = performance.now() - skullAt;
            document.getElementById('hajime').dispatchEvent(new MouseEvent('click', {bubbles: true}));
        }, 500);
        setTimeout(() => { watch.disconnect(); done({outShown, restartedAfter}); }, 3000);
    """ % w.CELLS)


def keyboard_game(d):
    d.find_element("tag name", "body").click()
    key(d, Keys.F10)
    w.check(focused(d) == "menu", "F10 puts the focus on the menu bar")
    key(d, Keys.ARROW_DOWN)
    w.check(d.find_element("id", "menu").get_attribute("aria-expanded") == "true"
            and focused(d) == "hajime", "Down opens the menu on its first item")
    key(d, Keys.ARROW_DOWN)
    w.check(focused(d) == "var", "Down moves to the next item")
    key(d, Keys.ARROW_DOWN)
    w.check(focused(d) == "hajime", "and round to the first")
    key(d, Keys.ESCAPE)
    w.check(d.find_element("id", "menu").get_attribute("aria-expanded") == "false"
            and focused(d) == "menu", "Escape closes the menu onto its title")
    key(d, Keys.ENTER)
    key(d, Keys.ENTER)
    w.check(w.faces(d) == [HIDDEN] * 9, "Enter on はじめから starts a game")

    # The board is one Tab stop; the arrows move, Space and Enter reveal.
    key(d, Keys.TAB)
    w.check(focused(d) == "Image3", "Tab goes onto the board's first cell")
    frame = d.execute_script("return document.getElementById('Image3').classList.contains('frame')")
    w.check(frame, "the focus frame shows while the keyboard is in use")
    key(d, Keys.ARROW_RIGHT, Keys.ARROW_DOWN)
    w.check(focused(d) == "Image7", "the arrows move the focus between the cells")
    tabbable = d.execute_script("return %r.filter(id => document.getElementById(id).tabIndex == 0)" % w.CELLS)
    w.check(tabbable == ["Image7"], "only the current cell is in the Tab order")
    key(d, Keys.TAB)
    w.check(not str(focused(d)).startswith("Image"), "the board is one Tab stop")
    key(d, Keys.F10, Keys.TAB)
    w.check(focused(d) == "Image7", "Tab comes back onto the cell the keyboard left")
    key(d, Keys.SPACE)
    w.check(w.faces(d)[4] in (SAFE, SKULL), "Space reveals the current cell")
    if w.faces(d)[4] == SAFE:
        key(d, Keys.ARROW_RIGHT, Keys.ENTER)
        w.check(w.faces(d)[5] in (SAFE, SKULL), "Enter reveals the current cell")
    w.click_cell(d, 1)
    frame = d.execute_script("return %r.some(id => document.getElementById(id).classList.contains('frame'))" % w.CELLS)
    w.check(not frame, "a mouse press hides the focus frame")


def about(d):
    w.choose(d, "var")
    dialogs = d.find_elements("css selector", "[role=dialog]")
    w.check(len(dialogs) == 1 and dialogs[0].get_attribute("id") == "frmAbout", "バージョン opens the About window")
    w.check(d.execute_script("return document.getElementById('frmAbout-caption').textContent") == "バージョン",
            "its title bar says バージョン")
    w.check(focused(d) == "cmdOK", "OK has the focus when it opens")
    labels = d.execute_script("return ['Label1','Label2','Label3','Label4','Label5'].map(id => document.getElementById(id).textContent)")
    w.check(labels == ["ソフト　　　　：　Quorvane", "バージョン　：　1.00", "製作 　　　　：　ぽむる",
                       "ホームページ　：　Ｋｅｓｐｉｒｏ", HOME_PAGE], "it shows the five labels")
    line = d.execute_script("const s = getComputedStyle(document.getElementById('Line1')); return [s.backgroundColor, s.height]")
    w.check(line == ["rgb(255, 255, 255)", "2px"], "Line1 is white and 2 pixels high")
    w.choose(d, "var")
    w.check(len(d.find_elements("css selector", "[role=dialog]")) == 1, "choosing バージョン again opens no second one")

    # Not modal: the board plays on.
    w.choose(d, "hajime")
    w.click_cell(d, 1)
    w.check(w.faces(d)[0] in (SAFE, SKULL), "the board plays while the About window is open")

    # Moved by its title bar, and brought forward by the menu.
    before = d.find_element("id", "frmAbout").rect
    ActionChains(d).drag_and_drop_by_offset(d.find_element("id", "frmAbout-caption"), 40, 30).perform()
    after = d.find_element("id", "frmAbout").rect
    w.check((after["x"] - before["x"], after["y"] - before["y"]) == (40, 30), "the title bar moves it")

    w.choose(d, "var")
    w.check(focused(d) == "cmdOK", "opening it again brings it forward with the focus in it")
    key(d, Keys.TAB)
    w.check(focused(d) == "Command1", "Tab goes from OK to ＨＰへ行く")

    # The home page in a new tab that cannot reach the game's page; the window stays.
    tabs = set(d.window_handles)
    key(d, Keys.ENTER)
    new = w.wait_for(lambda: set(d.window_handles) - tabs, timeout=5)
    w.check(len(new) == 1, "Enter on ＨＰへ行く opens one new tab")
    def home_pages():
        targets = d.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
        return [t for t in targets if t["type"] == "page" and t["url"] == HOME_PAGE]
    pages = w.wait_for(home_pages, timeout=5)
    w.check(len(pages) == 1, "the new tab goes to the home page")
    w.check(pages and pages[0].get("canAccessOpener") is False, "the new tab cannot reach the game (noopener)")
    w.check(len(d.find_elements("id", "frmAbout")) == 1, "the About window stays open")
    for handle in new:
        d.switch_to.window(handle)
        d.close()
    d.switch_to.window(next(iter(tabs)))

    d.execute_script("window.open = () => null")  # as a blocker answers
    d.find_element("id", "Command1").click()
    w.check(d.execute_script("return document.querySelectorAll('dialog, [role=alertdialog]').length") == 0
            and len(d.find_elements("id", "frmAbout")) == 1, "a blocked pop-up is silent")

    # StartSysInfo finds no registry: its fixed message, modal, titled Project1.
    d.execute_script("StartSysInfo()")
    box = d.execute_script("""const b = document.querySelector('dialog.messagebox');
        return b && [b.matches(':modal'), b.querySelector('.titlebar').textContent, b.querySelector('p').textContent,
                     document.activeElement.textContent]""")
    w.check(box == [True, "Project1", "現時点ではｼｽﾃﾑ情報を使用できません", "OK"],
            "StartSysInfo shows its fixed message as a modal box titled Project1")
    key(d, Keys.ENTER)
    w.check(w.wait_for(lambda: d.execute_script("return document.querySelector('dialog.messagebox')") is None, timeout=3),
            "OK closes the message")
    w.check(len(d.find_elements("id", "frmAbout")) == 1, "and the About window is still there")

    # OK is default and cancel.
    d.find_element("id", "cmdOK").click()
    w.check(not d.find_elements("id", "frmAbout"), "OK closes the About window")
    w.choose(d, "var")
    key(d, Keys.ENTER)
    w.check(not d.find_elements("id", "frmAbout"), "Enter closes it while OK has the focus")
    w.choose(d, "var")
    key(d, Keys.TAB)
    key(d, Keys.ESCAPE)
    w.check(not d.find_elements("id", "frmAbout"), "Escape closes it whatever has the focus")
    w.choose(d, "var")
    d.find_element("id", "frmAbout-close").click()
    w.check(not d.find_elements("id", "frmAbout"), "the close box closes it")

    # The browser's text size: the design's 9 points at 16 CSS pixels, and larger text grows
    # the window and its controls so that every caption fits.
    size = "return [document.getElementById('frmAbout-client').offsetWidth, document.getElementById('frmAbout-client').offsetHeight]"
    fits = """return ['Label1','Label2','Label3','Label4','Label5','cmdOK','Command1'].every(id => {
        const e = document.getElementById(id); return e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight; })"""
    w.choose(d, "var")
    w.check(d.execute_script(size) == [360, 202], "at the usual text size the client area is 360 x 202")
    d.find_element("id", "cmdOK").click()
    d.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": 24}})
    w.choose(d, "var")
    grown = d.execute_script(size)
    w.check(grown[0] >= 540 and grown[1] >= 303, "at 1.5 times the text size it grows with it (%r)" % grown)
    w.check(d.execute_script(fits), "and every caption fits its control")
    d.find_element("id", "cmdOK").click()
    d.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": 16}})


def touch(d):
    w.choose(d, "hajime")
    box = d.execute_script("const r = document.getElementById('Image7').getBoundingClientRect(); return [r.left + 25, r.top + 25]")
    point = [{"x": box[0], "y": box[1]}]
    d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    w.check(w.wait_for(lambda: w.faces(d)[4] in (SAFE, SKULL), timeout=2), "a tap reveals a cell")


def main():
    site = w.site_dir()
    with w.private_home() as home, w.served(site) as (address, _), w.chromium(home) as d:
        w.check(w.load(d, address), "the module takes over the page")
        mouse_game(d)
        keyboard_game(d)
        about(d)
        touch(d)
    w.finish()


if __name__ == "__main__":
    main()

"""The browser build played in headless Chromium, as a player would on a desktop and on a phone:
the page is served on 127.0.0.1 and driven over the DevTools protocol with real mouse and touch
input. Prints one line per check, the load-to-first-frame time and the file sizes, then the
plain "N passed, N failed" line; exits non-zero when a check failed.

The colours the page must show come from the desktop build's own headless screenshot of the same
menu, so the check is that the browser draws what the desktop draws.

Usage: browser_test.py SITE_FOLDER SCREENSHOT_FOLDER DESKTOP_LUMO"""

import base64
import functools
import gzip
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

import devtools
import fill_solver
import png_pixels

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

START = "MenuUI/root/menus/m_btnStart"
GALLERY = "MenuUI/root/menus/m_btnCatalogy"
FILL_CHAPTER = "MenuUI/root/cheat/m_btnFillGame"
BOX_CHAPTER = "MenuUI/root/cheat/m_btnBoxPuz"
DIALOGUE_SCREEN = "DialogueUI/root/m_btnScreen"
TUTORIAL_CLOSE = "TutorialUI/root/bg/m_btnClose"
HISTORY_BUTTON = "SettingUI/root/bg/content/m_btnHistory"
HISTORY_LIST = "HistoryUI/root/Image/Scroll View"
HISTORY_CLOSE = "HistoryUI/root/m_btnClose"
GALLERY_CLOSE = "CatalogyUI/root/m_btnClose"
PALETTE = "FillGameUI/root/m_tfRoot/color_%d"
CELL = "FillGameRoot/FillGame/board/cell_%d"
# Layout points (1280 x 720) whose colour the page must show as the desktop does: inside the
# start and gallery buttons clear of their labels, the backdrop picture, the chapter card.
MENU_SPOTS = [(106, 327), (106, 395), (700, 100), (860, 290)]


def desktop_menu(lumo, folder):
    """The desktop build's picture of the menu after four seconds, from fresh preferences."""
    shot = os.path.join(folder, "desktop_reference.png")
    subprocess.run([lumo, "--headless", "--seconds", "4", "--size", "1280x720",
                    "--screenshot", shot, "--prefs", os.path.join(folder, "prefs.json")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with open(shot, "rb") as f:
        return png_pixels.read_png(f.read(), rows_needed=max(y for _, y in MENU_SPOTS) + 1)


class MusicGate:
    """Holds back the answers to the music's requests (the site's late/ folder, which the game
    fetches after its first frame) until opened, as a slow network would, noting what was asked."""

    def __init__(self):
        self.opened = threading.Event()
        self.lock = threading.Lock()
        self.asked = []
        self.answered = 0

    def hold(self, path):
        with self.lock:
            self.asked.append(path)
        self.opened.wait(120)
        with self.lock:
            self.answered += 1


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    gate = None

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.gate and self.path.startswith("/late/"):
            self.gate.hold(self.path)
        super().do_GET()


def serve(folder, gate):
    handler = functools.partial(QuietHandler, directory=folder)
    QuietHandler.gate = gate
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class CheckFailed(Exception):
    pass


def expect(condition, why):
    if not condition:
        raise CheckFailed(why)


class Game:
    """The game in one tab: its scene through the page's query function, and input on it."""

    def __init__(self, page):
        self.page = page

    def dump(self):
        return self.page.evaluate('Module.lumoQuery("dump")')

    def objects(self):
        return {o["path"]: o for o in self.dump()["objects"]}

    def obj(self, path):
        return self.objects().get(path)

    def state(self, path):
        o = self.obj(path)
        return o.get("state") if o else None

    def shown(self, window):
        o = self.obj(window)
        return bool(o and o.get("shown"))

    def point(self, path):
        where = self.page.evaluate('Module.lumoQuery(%s)' % json.dumps("point " + path))
        expect(where is not None, "no point to press on " + path)
        return where["x"], where["y"]

    def wait(self, condition, timeout=20, interval=0.05):
        deadline = time.monotonic() + timeout
        while True:
            try:
                if condition():
                    return True
            except devtools.BrowserError:
                pass  # between two documents
            if time.monotonic() > deadline:
                return False
            time.sleep(interval)

    def started(self):
        return self.page.wait_for(
            "typeof Module !== 'undefined' && Module.lumoStats && Module.lumoStats.frames > 0 "
            "&& Module.lumoStats.firstFrameMs", 30)

    def menu_shown(self):
        return self.wait(lambda: self.shown("MenuUI") and self.state("GE")["gameState"] == "Menu",
                         30)

    def said(self, text):
        """Whether the page has printed a line with `text` (its lines arrive with answers)."""
        self.page.evaluate("0")
        return any(text in line for line in self.page.console)

    def frames_drawn(self):
        return self.page.evaluate("Module.lumoStats.frames")

    def settle(self, quiet=0.3, timeout=10):
        """Waits until the game has drawn nothing new for `quiet` seconds (its tweens are over)."""
        deadline = time.monotonic() + timeout
        last = self.frames_drawn()
        calm_since = time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.frames_drawn()
            if now != last:
                last, calm_since = now, time.monotonic()
            elif time.monotonic() - calm_since >= quiet:
                return True
        return False

    def page_point(self, layout_x, layout_y):
        where = self.page.evaluate('Module.lumoQuery("page %f %f")' % (layout_x, layout_y))
        return where["x"], where["y"]

    def history_length(self):
        return len(self.dump()["stores"]["history"])

    def colour_at(self, x, y):
        """What the page shows at a CSS point, from a protocol screenshot of that spot."""
        shot = self.page.call("Page.captureScreenshot", format="png",
                              clip={"x": x, "y": y, "width": 1, "height": 1, "scale": 1})
        picture = png_pixels.read_png(base64.b64decode(shot["data"]))
        return picture.pixel(0, 0)

    def save_screenshot(self, path):
        with open(path, "wb") as f:
            f.write(self.page.screenshot_png())

    def dialogue(self):
        return self.state("DialogueUI") or {}


def close_to(colour, expected, tolerance=10):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def same_colours_as_desktop(game, reference, where):
    for lx, ly in MENU_SPOTS:
        colour = game.colour_at(*game.page_point(lx, ly))
        want = reference.pixel(lx, ly)
        expect(colour != (0, 0, 0), "layout point %d,%d is black on the %s page" % (lx, ly, where))
        expect(close_to(colour, want), "layout point %d,%d shows %s on the %s page, the desktop %s"
               % (lx, ly, colour, where, want))
        # The game's own read-back of a frame (its screenshots) sees what the page shows.
        read = game.page.evaluate('Module.lumoQuery("pixel %d %d")' % (lx, ly))
        expect(read is not None and close_to(tuple(read), colour, 3),
               "the game reads back %s at layout point %d,%d where the %s page shows %s"
               % (read, lx, ly, where, colour))


class Run:
    def __init__(self, site, shots, reference, gate):
        self.site = site
        self.shots = shots
        self.reference = reference
        self.gate = gate
        self.passed = 0
        self.failed = 0
        self.figures = {}

    def check(self, name, body):
        try:
            body()
        except (CheckFailed, devtools.BrowserError) as e:
            self.failed += 1
            print("FAIL %s: %s" % (name, e))
            return False
        self.passed += 1
        print("ok   %s" % name)
        return True


def desktop_checks(run, browser, url):
    page = browser.new_page()
    game = Game(page)
    page.set_viewport(1280, 720)
    page.navigate(url)

    def menu_drawn():
        first = game.started()
        expect(first, "no frame was drawn within 30 s")
        run.figures["load to first frame (ms, desktop 1280x720)"] = round(first)
        run.figures["  of which"] = page.evaluate(
            "(function () { var t = {}; performance.getEntriesByType('resource').forEach("
            "function (r) { var n = r.name.split('/').pop(); if (/^lumo\\./.test(n)) "
            "t[n + ' loaded'] = Math.round(r.responseEnd); });"
            "performance.getEntriesByType('mark').forEach(function (m) {"
            "t[m.name] = Math.round(m.startTime); }); return JSON.stringify(t); })()")
        expect(game.menu_shown(), "the menu did not come up")
        expect(game.settle(), "the menu never stopped animating")
        game.save_screenshot(os.path.join(run.shots, "desktop_menu.png"))
        same_colours_as_desktop(game, run.reference, "desktop")

    def first_frame_before_music():
        # Every answer from late/ is still held back, yet the menu is up: the first frame did
        # not wait for any music. The game asked for it once the frame was up.
        expect(run.gate.answered == 0, "music was answered before the gate opened")
        expect(game.wait(lambda: run.gate.asked, 10), "the game never asked for its music")
        run.figures["music asked for first"] = run.gate.asked[0]
        waiting = page.evaluate('Module.lumoQuery("late music")')
        expect(waiting and all(state in ("expected", "asked") for state in waiting.values()),
               "music to follow: %s" % waiting)
        fetched = page.evaluate(
            "(function () { var first = Module.lumoStats.firstFrameMs, bytes = 0, late = [];"
            "performance.getEntriesByType('navigation').concat("
            "performance.getEntriesByType('resource')).forEach(function (r) {"
            "  if (r.responseEnd <= first) bytes += r.encodedBodySize;"
            "  if (r.name.indexOf('/late/') >= 0) late.push(r.name); });"
            "return {bytes: bytes, late: late}; })()")
        expect(not fetched["late"], "music arrived before the first frame: %s" % fetched["late"])
        run.figures["downloaded before the first frame (KB)"] = fetched["bytes"] // 1024

    def music_follows():
        # The menu's piece plays while its file is held back: "is playing", silently. A press on
        # an empty spot of the menu lets the page start sound, and nothing is heard; once the
        # file arrives the piece is heard.
        playing = [o["audioSource"] for o in game.dump()["objects"]
                   if o["path"] in ("GE/musicSource", "GE/galMusicSource")
                   and o["audioSource"]["playing"]]
        expect(playing, "no music plays at the menu")
        clip = playing[0]["clip"]
        file = "late/%s.ogg" % clip
        expect(run.gate.asked[0] == "/" + file, "the game asked for %s before the piece playing"
               % run.gate.asked[0])
        page.click(*game.page_point(700, 100))
        audio = lambda what: page.evaluate("Module.lumoAudio." + what)
        expect(game.wait(lambda: audio("ctx.state") == "running" and audio("buffers") > 10, 10),
               "sound did not start after the press")
        page.evaluate("Module.lumoAudio.maxPeak = 0")
        time.sleep(1.0)
        expect(audio("buffers") > 40, "only %d buffers in a second" % audio("buffers"))
        expect(audio("maxPeak") == 0,
               "%.4f was heard while the music was held back" % audio("maxPeak"))
        expect(game.shown("MenuUI") and not game.shown("DialogueUI"), "the press did something")
        run.gate.opened.set()
        late = lambda: page.evaluate('Module.lumoQuery("late music")')
        expect(game.wait(lambda: late().get(file) == "arrived", 20),
               "%s did not arrive: %s" % (file, late()))
        expect(game.said("music arrived: " + clip), "the game did not say the music arrived")
        page.evaluate("Module.lumoAudio.maxPeak = 0")
        expect(game.wait(lambda: audio("maxPeak") > 0.01, 5),
               "the music was not heard after it arrived (peak %.4f)" % audio("maxPeak"))
        expect(game.wait(lambda: all(v == "arrived" for v in late().values()), 30),
               "not every piece arrived: %s" % late())

    def silent_before_gesture():
        audio = page.evaluate("({gesture: Module.lumoAudio.gesture, "
                              "buffers: Module.lumoAudio.buffers})")
        expect(not audio["gesture"], "a gesture was seen before any input")
        expect(audio["buffers"] == 0, "%d buffers were scheduled before the first gesture"
               % audio["buffers"])

    def click_starts_dialogue():
        x, y = game.point(START)
        page.click(x, y)
        expect(game.wait(lambda: game.shown("DialogueUI"), 10),
               "no dialogue opened after the click on the start button")
        expect(game.state("GE")["gameState"] == "FillGame", "the story did not start")

    def lines_reach_screen_readers():
        # The shown line with its speaker, and before it the caption of the button the pointer
        # went onto, reach the page's off-screen live region that screen readers read.
        expect(game.wait(lambda: game.history_length() > 0, 10), "no line was shown")
        last = game.dump()["stores"]["history"][-1]
        line = (last["header"] + "\uff1a" if last["header"] else "") + last["content"]
        region = lambda: page.evaluate(
            "(function () { var r = document.getElementById('lumo-live'); return r ? "
            "{text: r.textContent.replace(/\\u00a0$/, ''), live: r.getAttribute('aria-live'), "
            "left: r.getBoundingClientRect().right} : null; })()")
        expect(game.wait(lambda: region() and region()["text"] == line, 5),
               "the live region reads %r, the line shown is %r" % (region(), line))
        expect(region()["live"] == "polite", "the region is not a polite live region")
        expect(region()["left"] <= 0, "the region is on the screen")
        caption = game.obj(START + "/label")["text"]
        announced = page.evaluate("Module.lumoAccess.announced")
        expect(caption in announced, "the start button's caption %r was never announced: %s"
               % (caption, announced[:5]))

    def typing_redraws_only_its_tiles():
        # While a line types, each frame draws again only the tiles under the newest characters
        # (and the figures' tweens as a speaker changes) into the frame the renderer keeps; what
        # the canvas then shows equals the same state drawn whole (the page's "redraw" answer
        # reads both and counts the pixels that differ).
        x, y = game.point(DIALOGUE_SCREEN)
        shares = []
        for _ in range(3):
            expect(game.wait(lambda: not game.dialogue().get("isSaying", True), 10),
                   "a line never finished typing")
            lines = game.history_length()
            page.click(x, y)
            expect(game.wait(lambda: game.history_length() > lines, 5), "no next line")
            while game.dialogue().get("isSaying") and len(shares) < 60:
                report = page.evaluate('Module.lumoQuery("redraw")')
                expect(report["differingPixels"] == 0,
                       "%s pixels of the kept frame differ from a whole redraw (%s)"
                       % (report["differingPixels"], report))
                if report["kept"] and report["redrawnArea"] < report["outputArea"]:
                    shares.append(report["redrawnArea"] / report["outputArea"])
        # Frames that only typed characters: a few tiles of a 1280 x 720 frame.
        typing = [share for share in shares if share < 0.02]
        expect(len(typing) >= 3, "only %d of %d frames drawn in part drew a few tiles: %s"
               % (len(typing), len(shares), ["%.3f" % share for share in shares[:10]]))
        run.figures["typing: frames drawn in part, of them only a few tiles"] = "%d, %d" % (
            len(shares), len(typing))
        run.figures["typing: share of the frame drawn again (median, largest)"] = (
            "%.1f %%, %.1f %%" % (100 * sorted(shares)[len(shares) // 2], 100 * max(shares)))

    def sound_after_gesture():
        expect(game.wait(lambda: page.evaluate(
            "Module.lumoAudio.gesture && Module.lumoAudio.ctx.state === 'running' "
            "&& Module.lumoAudio.buffers > 10 && Module.lumoAudio.maxPeak > 0.01"), 10),
            "no audible buffers were scheduled after the click: %s" % page.evaluate(
                "JSON.stringify({state: Module.lumoAudio.ctx.state, "
                "buffers: Module.lumoAudio.buffers, peak: Module.lumoAudio.maxPeak})"))
        lead = page.evaluate("Module.lumoAudio.lead")
        run.figures["sound scheduled ahead (ms)"] = lead

    def wheel_scrolls_history():
        # Enough lines for the history to scroll: each click finishes a line or shows the next.
        x, y = game.point(DIALOGUE_SCREEN)
        for _ in range(40):
            if game.history_length() >= 10 or not game.shown("DialogueUI"):
                break
            page.click(x, y)
            time.sleep(0.15)
        expect(game.history_length() >= 8, "only %d lines were said" % game.history_length())
        # Still in the dialogue: at its end the next window would come up over the settings.
        expect(game.shown("DialogueUI"), "the dialogue ended before the history could be opened")
        page.key("Escape", "Escape", 27)
        expect(game.wait(lambda: game.shown("SettingUI"), 5), "Escape did not open the settings")
        expect(game.settle(), "the settings never stopped animating")
        # A shown window takes clicks from the next frame on, however the press and the release
        # arrive (tests/game/click_after_opening_test.cpp): one press is enough.
        page.click(*game.point(HISTORY_BUTTON))
        expect(game.wait(lambda: game.shown("HistoryUI"), 5),
               "the history did not open (button: %s)" % game.obj(HISTORY_BUTTON))
        expect(game.settle(), "the history never stopped animating")
        scroll = lambda: game.obj(HISTORY_LIST)["scroll"]
        expect(scroll() == 0, "the history opened scrolled to %s" % scroll())
        wx, wy = game.page_point(640, 360)
        page.wheel(wx, wy, 240)
        expect(game.wait(lambda: scroll() > 0, 3), "the wheel did not scroll the history down")
        down = scroll()
        page.wheel(wx, wy, -240)
        expect(game.wait(lambda: scroll() < down, 3), "the wheel did not scroll the history up")
        page.click(*game.point(HISTORY_CLOSE))
        expect(game.wait(lambda: not game.shown("HistoryUI"), 5), "the history did not close")
        page.key("Escape", "Escape", 27)
        expect(game.wait(lambda: not game.shown("SettingUI"), 5), "the settings did not close")

    def chapter_kept_over_reload():
        expect(game.wait(lambda: page.evaluate("Module.lumoStorage.saves") >= 1, 10),
               "the reached chapter was never saved to browser storage")
        page.reload()
        first = game.started()
        expect(first, "no frame after the reload")
        run.figures["load to first frame after a reload (ms)"] = round(first)
        expect(game.menu_shown(), "the menu did not come back after the reload")
        objects = game.objects()
        expect(objects[FILL_CHAPTER]["interactable"], "the fill chapter is locked again")
        expect(not objects[FILL_CHAPTER + "/lock"]["activeInHierarchy"],
               "the fill chapter still shows its lock")
        expect(not objects[BOX_CHAPTER]["interactable"], "a chapter never reached is open")

    def escape_opens_settings():
        # The settings do not open under the loading overlay, which fades after the menu shows.
        expect(game.wait(lambda: not game.obj("LoadingCanvas")["activeInHierarchy"], 20),
               "the loading overlay never went away")
        expect(game.settle(), "the menu never stopped animating")
        page.key("Escape", "Escape", 27)
        expect(game.wait(lambda: game.shown("SettingUI"), 5), "Escape did not open the settings")
        page.key("Escape", "Escape", 27)
        expect(game.wait(lambda: not game.shown("SettingUI"), 5),
               "Escape did not close the settings again")

    def context_loss_keeps_the_game():
        # The browser takes the drawing context away and gives it back (WEBGL_lose_context does
        # what a phone short of memory does): the game runs on meanwhile and then draws the same
        # menu again, pictures and text, as it was before.
        expect(game.menu_shown() and game.settle(), "the menu is not up and still")
        before = png_pixels.read_png(page.screenshot_png())
        expect(page.evaluate(
            "(function () { var canvas = document.getElementById('canvas');"
            "var gl = canvas.getContext('webgl2') || canvas.getContext('webgl');"
            "window.lumoLoseContext = gl && gl.getExtension('WEBGL_lose_context');"
            "if (!window.lumoLoseContext) return false;"
            "window.lumoLoseContext.loseContext(); return true; })()"),
            "this browser cannot take a context away (no WEBGL_lose_context)")
        expect(game.wait(lambda: game.said("drawing context was lost"), 5),
               "the game never heard that its context was lost")
        frame = game.dump()["frame"]
        expect(game.wait(lambda: game.dump()["frame"] > frame + 10, 5),
               "the game stopped while its context was lost")
        expect(game.state("GE")["gameState"] == "Menu", "the game left the menu meanwhile")
        drawn = game.frames_drawn()
        page.evaluate("window.lumoLoseContext.restoreContext()")
        expect(game.wait(lambda: game.said("drawing context is back"), 5),
               "the game never heard that its context came back")
        expect(game.wait(lambda: game.frames_drawn() > drawn, 5), "nothing drawn after it came back")
        expect(game.settle(), "the menu never stopped animating")
        after = png_pixels.read_png(page.screenshot_png())
        expect((after.width, after.height) == (before.width, before.height),
               "the page changed size")
        differ = [(x, y) for y in range(0, before.height, 2) for x in range(0, before.width, 2)
                  if not close_to(after.pixel(x, y), before.pixel(x, y), 3)]
        expect(not differ, "%d points differ from the menu before the loss, the first at %s"
               % (len(differ), differ[:1]))
        same_colours_as_desktop(game, run.reference, "restored")

    run.check("desktop: the menu is drawn with the game's colours", menu_drawn)
    run.check("desktop: the first frame comes before any music has arrived",
              first_frame_before_music)
    run.check("desktop: silent until the first gesture", silent_before_gesture)
    run.check("desktop: a lost drawing context comes back with the same menu",
              context_loss_keeps_the_game)
    run.check("desktop: the menu's music plays silently until its file arrives, then is heard",
              music_follows)
    run.gate.opened.set()  # whatever happened above, the rest plays with its music
    run.check("desktop: a click on the start button opens the first dialogue",
              click_starts_dialogue)
    run.check("desktop: screen readers hear the shown line and the button under the pointer",
              lines_reach_screen_readers)
    run.check("desktop: sound starts after the first gesture", sound_after_gesture)
    run.check("desktop: a typing line draws again only its tiles, as a whole redraw draws them",
              typing_redraws_only_its_tiles)
    run.check("desktop: the wheel scrolls the dialogue history", wheel_scrolls_history)
    run.check("desktop: a chapter reached before a reload is still unlocked after it",
              chapter_kept_over_reload)
    def fullscreen_button():
        button = page.evaluate(
            "(function () { var b = document.getElementById('fullscreen');"
            "if (b.hidden) return null; var r = b.getBoundingClientRect();"
            "return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        expect(button, "no fullscreen button on the page")
        page.click(*button)
        expect(game.wait(lambda: page.evaluate("!!document.fullscreenElement"), 5),
               "the button did not make the page fullscreen")
        # The press gives the focus back to the game's canvas.
        expect(page.evaluate("document.activeElement === document.getElementById('canvas')"),
               "the button kept the focus")
        page.click(*button)
        expect(game.wait(lambda: page.evaluate("!document.fullscreenElement"), 5),
               "a second press did not leave fullscreen")

    run.check("desktop: keys arrive by their code (Escape opens and closes the settings)",
              escape_opens_settings)
    run.check("desktop: the page's button goes fullscreen and back", fullscreen_button)

    def resize_draws_whole():
        # A new drawing buffer size leaves nothing of the kept frame to build on.
        expect(game.settle(), "the menu never stopped animating")
        drawn = game.frames_drawn()
        page.set_viewport(1000, 640)
        expect(game.wait(lambda: game.frames_drawn() > drawn, 5), "nothing drawn after the resize")
        expect(game.settle(), "the menu never stopped animating after the resize")
        # The answer tells of the last frame the game drew itself (then draws one whole).
        report = page.evaluate('Module.lumoQuery("redraw")')
        expect(report["outputArea"] == 1000 * 640, "the drawing buffer is not 1000 x 640: %s"
               % report)
        expect(report["redrawnArea"] == report["outputArea"] and report["differingPixels"] == 0,
               "the resized page was not drawn whole: %s" % report)
        same_colours_as_desktop(game, run.reference, "resized")

    run.check("desktop: a resized page is drawn whole at its new size", resize_draws_whole)
    page.close()


def webgl1_checks(run, browser, url):
    """A browser without WebGL 2: the page falls back to WebGL 1 and draws the same menu."""
    page = browser.new_page()
    game = Game(page)
    page.set_viewport(1280, 720)
    page.call("Page.addScriptToEvaluateOnNewDocument", source=(
        "(function () { var get = HTMLCanvasElement.prototype.getContext;"
        "HTMLCanvasElement.prototype.getContext = function (kind, options) {"
        "  return kind === 'webgl2' ? null : get.call(this, kind, options); }; })();"))
    page.navigate(url)

    def same_menu():
        expect(game.started(), "no frame was drawn within 30 s")
        expect(page.wait_for("Module.lumoStats.frames > 0", 5), "nothing drawn")
        expect(any("drawing with WebGL 1" in line for line in page.console),
               "the game did not say it draws with WebGL 1: %s" % page.console[:3])
        expect(game.menu_shown(), "the menu did not come up")
        expect(game.settle(), "the menu never stopped animating")
        same_colours_as_desktop(game, run.reference, "WebGL 1")

    run.check("WebGL 1: the same menu is drawn without WebGL 2", same_menu)
    page.close()

    page = browser.new_page()
    page.call("Page.addScriptToEvaluateOnNewDocument", source=(
        "HTMLCanvasElement.prototype.getContext = function () { return null; };"))
    page.navigate(url)

    def says_why():
        text = page.wait_for("!document.getElementById('failed').hidden && "
                             "document.getElementById('failed').textContent", 30)
        expect(text and "WebGL" in text, "no word on the page: %r" % text)
        # Said to the player in their language, with what to do about it.
        expect("浏览器" in text and "硬件加速" in text, "not the player's words: %r" % text)
        expect(page.evaluate("document.getElementById('fullscreen').hidden"),
               "the fullscreen button stays over the failure")
        expect(page.evaluate("document.getElementById('loading').hidden"),
               "the loading bar stays up")

    run.check("no WebGL: the page says why instead of loading forever", says_why)
    page.close()


def tap_through_dialogue(game, page, limit=60):
    """Taps the dialogue on until it closes; each tap finishes the typing or moves one line on."""
    x, y = game.point(DIALOGUE_SCREEN)
    for _ in range(limit):
        if not game.shown("DialogueUI"):
            return True
        page.tap(x, y)
        time.sleep(0.25)
    return not game.shown("DialogueUI")


def phone_checks(run, browser, url):
    page = browser.new_page()
    game = Game(page)
    page.set_viewport(390, 844, scale=3, mobile=True, touch=True)
    page.navigate(url)

    def upright_hint():
        expect(page.wait_for("Module.lumoStats && Module.lumoStats.upright", 30),
               "no hint on a phone held upright")
        expect(page.evaluate("!document.getElementById('upright').hidden"),
               "the hint element is hidden")
        game.save_screenshot(os.path.join(run.shots, "phone_upright.png"))
        before = game.dump()["frame"]
        time.sleep(0.5)
        expect(game.dump()["frame"] == before, "the game ran on while the phone was upright")
        expect(page.evaluate("Module.lumoStats.frames") == 0, "frames were drawn under the hint")

    def landscape_menu():
        page.set_viewport(844, 390, scale=3, mobile=True, touch=True)
        expect(page.wait_for("!Module.lumoStats.upright && Module.lumoStats.frames > 0", 10),
               "the game did not go on once the phone was turned")
        expect(game.menu_shown(), "the menu did not come up")
        expect(game.settle(), "the menu never stopped animating")
        game.save_screenshot(os.path.join(run.shots, "phone_menu.png"))
        size = page.evaluate("[document.getElementById('canvas').width, "
                             "document.getElementById('canvas').height]")
        expect(size == [844 * 3, 390 * 3], "the drawing buffer is %s, not 3x the page" % size)
        expect(game.state("GE")["mobileInput"], "the phone's on-screen controls are off")
        same_colours_as_desktop(game, run.reference, "phone")

    def second_finger_passed_over():
        # One finger holds the gallery button while a second taps the start button: the second
        # finger neither starts the story nor ends the first one's press.
        expect(game.wait(lambda: not game.obj("LoadingCanvas")["activeInHierarchy"], 20),
               "the loading overlay never went away")
        expect(game.settle(), "the menu never stopped animating")
        gx, gy = game.point(GALLERY)
        sx, sy = game.point(START)
        page.touch("touchStart", [(1, gx, gy)])
        page.touch("touchStart", [(1, gx, gy), (2, sx, sy)])
        page.touch("touchEnd", [(2, sx, sy)])
        time.sleep(0.4)
        expect(not game.shown("DialogueUI"), "the second finger's tap started the story")
        expect(not game.shown("CatalogyUI"), "the second finger's lift ended the first one's press")
        page.touch("touchEnd", [])
        expect(game.wait(lambda: game.shown("CatalogyUI"), 5),
               "the first finger's press did not open the gallery when it lifted")
        expect(game.settle(), "the gallery never stopped animating")
        page.tap(*game.point(GALLERY_CLOSE))
        expect(game.wait(lambda: not game.shown("CatalogyUI"), 5), "the gallery did not close")
        expect(game.settle(), "the menu never stopped animating")

    def taps_play_dialogue():
        x, y = game.point(START)
        page.tap(x, y)
        expect(game.wait(lambda: game.shown("DialogueUI"), 10), "a tap did not start the story")
        # A tap is one press, not a touch and a mouse click: once a line is typed out, one tap
        # shows exactly one more line.
        expect(game.wait(lambda: game.history_length() > 0 and
                         not game.dialogue().get("isSaying", True), 10),
               "the first line never finished typing")
        lines = game.history_length()
        sx, sy = game.point(DIALOGUE_SCREEN)
        page.evaluate("window.lumoMouseDowns = 0; window.addEventListener('mousedown', "
                      "function () { window.lumoMouseDowns++; }, true)")
        page.tap(sx, sy)
        expect(game.wait(lambda: game.history_length() != lines, 3),
               "a tap did not move the dialogue on")
        time.sleep(0.4)
        expect(game.history_length() == lines + 1,
               "one tap went from line %d to line %d" % (lines, game.history_length()))
        # The browser made no mouse press of its own out of the handled touch.
        expect(page.evaluate("window.lumoMouseDowns") == 0,
               "the tap also reached the page as %d mouse presses"
               % page.evaluate("window.lumoMouseDowns"))
        expect(tap_through_dialogue(game, page), "taps did not bring the dialogue to its end")

    def taps_win_first_level():
        expect(game.wait(lambda: game.shown("TutorialUI"), 10), "no tutorial page")
        x, y = game.point(TUTORIAL_CLOSE)
        page.tap(x, y)
        fill = lambda: game.state("FillGameRoot/FillGame") or {}
        expect(game.wait(lambda: len(fill().get("board", [])) > 0, 10), "no fill board")
        # The level's start dialogue plays over the appearing board.
        expect(game.wait(lambda: game.shown("DialogueUI"), 10), "no level start dialogue")
        expect(tap_through_dialogue(game, page), "the level start dialogue did not end")
        expect(game.wait(lambda: not fill()["freezeInput"] and not fill()["gamePause"], 10),
               "the board never took input")
        # Which colour each palette button picks, learnt by tapping them.
        colour_button = {}
        for position in range(9):
            path = PALETTE % position
            if game.obj(path) is None:
                break
            px, py = game.point(path)
            page.tap(px, py)
            game.wait(lambda: fill()["selectedColorIndex"] not in colour_button, 1)
            colour_button[fill()["selectedColorIndex"]] = (px, py)
        final, level_board = fill_solver.first_level(ASSETS)
        expect(fill()["board"] == level_board, "the board on screen is not the first level's")
        moves = fill_solver.solve(level_board, final, fill()["remainStep"], list(colour_button))
        expect(moves, "no win within %d fills with colours %s" % (
            fill()["remainStep"], sorted(colour_button)))
        for cell, colour in moves:
            page.tap(*colour_button[colour])
            expect(game.wait(lambda: fill()["selectedColorIndex"] == colour, 2),
                   "the palette tap did not pick colour %d" % colour)
            steps = fill()["remainStep"]
            page.tap(*game.point(CELL % cell))
            expect(game.wait(lambda: fill()["remainStep"] == steps - 1, 3),
                   "the tap on cell %d did not spend a step" % cell)
            expect(game.wait(lambda: not fill()["freezeInput"] or game.shown("DialogueUI"), 5),
                   "the spread never ended")
        expect(game.wait(lambda: game.shown("DialogueUI"), 5), "no win dialogue")
        game.save_screenshot(os.path.join(run.shots, "phone_fill_won.png"))
        board = fill()["board"]
        expect(fill_solver.won(board, final),
               "the board is not all colour %d: %s" % (final, board))

    if run.check("phone upright: the hint shows and the game waits", upright_hint):
        run.check("phone landscape: the menu is drawn at 3x with the on-screen controls on",
                  landscape_menu)
    run.check("phone: a second finger is passed over while the first is down",
              second_finger_passed_over)
    run.check("phone: taps play the first dialogue, one line a tap", taps_play_dialogue)
    run.check("phone: taps win the fill game's first level", taps_win_first_level)
    page.close()


def report_sizes(run):
    for name in ("lumo.wasm", "lumo.js", "lumo.data"):
        with open(os.path.join(run.site, name), "rb") as f:
            data = f.read()
        run.figures["%s (KB, gzipped)" % name] = "%d (%d)" % (
            len(data) // 1024, len(gzip.compress(data, 9)) // 1024)
    late = 0
    for folder, _, files in os.walk(os.path.join(run.site, "late")):
        late += sum(os.path.getsize(os.path.join(folder, f)) for f in files)
    run.figures["music fetched after the first frame, late/ (KB)"] = late // 1024


def main():
    started = time.monotonic()
    site, shots, lumo = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="lumo-reference-") as folder:
        reference = desktop_menu(lumo, folder)
    run = Run(site, shots, reference, MusicGate())
    server = serve(site, run.gate)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        browser = devtools.Browser()
    except devtools.BrowserError as e:
        print("FAIL the browser did not start: %s" % e)
        print("browser: 0 passed, 1 failed")
        return 1
    try:
        desktop_checks(run, browser, url)
        webgl1_checks(run, browser, url)
        phone_checks(run, browser, url)
    finally:
        run.gate.opened.set()
        browser.close()
        server.shutdown()
    report_sizes(run)
    for name, value in run.figures.items():
        print("     %s: %s" % (name, value))
    print("     screenshots: %s" % shots)
    print("     browser test took %d s" % round(time.monotonic() - started))
    print("browser: %d passed, %d failed" % (run.passed, run.failed))
    return 0 if run.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

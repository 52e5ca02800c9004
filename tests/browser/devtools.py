"""A small client of the browser's DevTools protocol, enough for the browser test: start headless
Chromium on a fresh profile, open a page, run script in it, send mouse and touch input, take
screenshots. Only the loopback address is ever used."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class BrowserError(Exception):
    pass


def chromium_flags(profile):
    flags = [
        "--headless",
        # WebGL in a headless browser without a GPU runs on SwiftShader.
        "--enable-unsafe-swiftshader",
        "--use-angle=swiftshader",
        "--disable-quic",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-extensions",
        # Containers often have a small /dev/shm, which makes Chromium's renderers crash.
        "--disable-dev-shm-usage",
        "--disable-features=MediaRouter,OptimizationHints,Translate",
        # Sound must wait for a gesture, as it does for a player.
        "--autoplay-policy=user-gesture-required",
        "--remote-debugging-address=127.0.0.1",
        "--remote-debugging-port=0",
        "--user-data-dir=" + profile,
        "about:blank",
    ]
    # Chromium refuses its sandbox to root; a normal user keeps it.
    if os.geteuid() == 0:
        flags.insert(0, "--no-sandbox")
    return flags


class Browser:
    """Headless Chromium with its own throw-away profile, stopped by close()."""

    def __init__(self, executable="chromium", timeout=30):
        self.profile = tempfile.mkdtemp(prefix="lumo-browser-")
        self.log = open(os.path.join(self.profile, "chromium.log"), "w")
        self.process = subprocess.Popen(
            [executable] + chromium_flags(self.profile),
            stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise BrowserError("chromium did not start (see its log)")
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.readline().strip())

    def new_page(self):
        request = urllib.request.Request(
            "http://127.0.0.1:%d/json/new?about:blank" % self.port, method="PUT")
        with urllib.request.urlopen(request, timeout=10) as response:
            target = json.loads(response.read())
        return Page(target["webSocketDebuggerUrl"])

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab, driven over its DevTools websocket."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []  # lines the page printed, and its uncaught errors
        self.call("Runtime.enable")
        self.call("Page.enable")

    def call(self, method, **params):
        self.next_id += 1
        message_id = self.next_id
        self.socket.send(json.dumps({"id": message_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == message_id:
                if "error" in message:
                    raise BrowserError("%s: %s" % (method, message["error"].get("message")))
                return message.get("result", {})
            self._event(message)

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.console.append("uncaught: " + details.get("exception", {}).get(
                "description", details.get("text", "")))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError("script failed: %s: %s" % (
                expression, result["exceptionDetails"].get("exception", {}).get("description")))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20, interval=0.05):
        """Polls a script expression until it is truthy; returns its value, or None on time-out."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except BrowserError:
                value = None  # the page is still loading, or between two documents
            if value:
                return value
            if time.monotonic() > deadline:
                return None
            time.sleep(interval)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def set_viewport(self, width, height, scale=1, mobile=False, touch=False):
        orientation = ({"type": "landscapePrimary", "angle": 90} if width > height
                       else {"type": "portraitPrimary", "angle": 0})
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=mobile, screenOrientation=orientation)
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch,
                  maxTouchPoints=5 if touch else 1)

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=0 if kind == "mouseMoved" else 1, clickCount=1)

    def tap(self, x, y, finger=1):
        """A finger's tap: touch events, which the browser follows with mouse events and a click
        of its own unless the page handled the touch."""
        point = {"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1}
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def touch(self, kind, fingers):
        """One touch event, fingers given as (id, x, y): "touchStart" and "touchMove" list every
        finger on the screen, "touchEnd" the fingers that lift (none listed: all of them)."""
        points = [{"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1}
                  for finger, x, y in fingers]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def wheel(self, x, y, delta_y):
        """The mouse wheel turned over a point; a positive delta scrolls down, as a wheel does."""
        self.call("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0,
                  deltaY=delta_y)

    def key(self, code, key, key_code):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, code=code, key=key,
                      windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def screenshot_png(self):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return base64.b64decode(data)

    def close(self):
        try:
            self.socket.close()
        except OSError:
            pass

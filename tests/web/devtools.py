"""A small client of Chromium's DevTools protocol over its WebSocket (python3-websocket): starts
a headless Chromium, opens tabs, runs script in them and sends them touch events."""

import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket


# What the protocol answers when the page it was asked about has no document to run in.
NO_CONTEXT = ("navigated or closed", "Cannot find context", "context was destroyed")

class Browser:
    """Debian's chromium, headless, WebGL 2 on SwiftShader, one profile for the run."""

    def __init__(self, width=1280, height=720, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="stuntdrive-chromium-")
        binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if not binary:
            raise RuntimeError("chromium is not installed")
        flags = [binary, "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                 "--autoplay-policy=user-gesture-required", f"--window-size={width},{height}",
                 "--remote-debugging-port=0", f"--user-data-dir={self.profile}", *extra_flags, "about:blank"]
        self.process = subprocess.Popen(flags, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or len(open(port_file).read().split()) < 2:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not open its DevTools port")
            time.sleep(0.05)
        port, path = open(port_file).read().split()[:2]
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=120, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self.events.append(answer)

    def open_tab(self, url, width=None, height=None):
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        tab = Tab(self, target, session)
        tab.call("Runtime.enable")
        tab.call("Page.enable")
        if width and height:
            tab.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                     mobile=width < height)
        tab.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        tab.call("Page.navigate", url=url)
        return tab

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            # The browser's helpers may still be writing to the profile for a moment.
            for _ in range(20):
                shutil.rmtree(self.profile, ignore_errors=True)
                if not os.path.exists(self.profile):
                    break
                time.sleep(0.25)


class Tab:
    def __init__(self, browser, target, session):
        self.browser, self.target, self.session = browser, target, session

    def call(self, method, **params):
        return self.browser.call(method, session=self.session, **params)

    def eval(self, expression):
        # While the page swaps its document (a reload, the tab settling after a new tab opened) an
        # evaluation can find no context to run in: asked again, it runs in the page as it is.
        for attempt in range(5):
            try:
                result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
                break
            except RuntimeError as e:
                if attempt == 4 or not any(t in str(e) for t in NO_CONTEXT):
                    raise
                print(f"      (no page to evaluate in, asking again: {e})", flush=True)
                time.sleep(0.5)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('exception', {}).get('description')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Polls `expression` until it is true; `timeout` seconds of wall time bound a stuck page."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.eval(expression)
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what}")

    def wait_for_value(self, probe, timeout, what, required=True):
        """Calls `probe` until it gives a true value, which it returns; None when not `required`."""
        deadline = time.monotonic() + timeout
        while True:
            value = probe()
            if value:
                return value
            if time.monotonic() > deadline:
                if required:
                    raise AssertionError(f"timed out waiting for {what}")
                return None
            time.sleep(0.1)

    def reload(self):
        """Reloads the page and waits until the new document answers. While the old document goes
        and the new one comes, an evaluation can find no page to run in: that is "not yet"."""
        self.eval("window.sdBeforeReload = true")
        self.call("Page.reload")

        def reloaded():
            try:
                return self.eval("!window.sdBeforeReload && document.readyState != 'loading'")
            except RuntimeError as e:
                if any(t in str(e) for t in NO_CONTEXT):
                    return False
                raise
        self.wait_for_value(reloaded, 60, "the reloaded page")

    def touch(self, kind, x, y, ident=0):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": ident}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def fingers(self, kind, points):
        """A touch event with every finger still on the screen: `points` is [(id, x, y), ...]."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": ident} for ident, x, y in points])

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.touch("touchEnd", x, y)

    def screenshot(self, path):
        import base64
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        self.browser.call("Target.closeTarget", targetId=self.target)

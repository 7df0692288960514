"""Firefox ESR, headless, driven over WebDriver BiDi, the protocol Firefox itself serves: Debian
12 has no geckodriver, which Selenium needs for Firefox, so the page's tests talk to Firefox's
own Remote Agent through python3-websockets. A fresh profile inside the test's own folder,
with Firefox's background traffic off."""
import asyncio
import contextlib
import json
import re
import subprocess
import threading
from pathlib import Path

import websockets

FIREFOX = "/usr/bin/firefox-esr"

# What geckodriver would set for a test run: no updates, telemetry, experiments or other
# background requests, no first-run pages.
PREFERENCES = {
    "app.normandy.enabled": False,
    "app.update.disabledForTesting": True,
    "browser.region.network.url": "",
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.newtabpage.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "extensions.update.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "services.settings.server": "data:,",
    "toolkit.telemetry.enabled": False,
    "ui.key.menuAccessKeyFocuses": False,
}

KEYS = {"TAB": "\ue004", "ENTER": "\ue007", "SHIFT": "\ue008", "CONTROL": "\ue009",
        "ESCAPE": "\ue00c", "SPACE": " ", "DELETE": "\ue017"}


class Firefox:
    """One tab of a Firefox started for it; calls are synchronous for the tests."""

    def __init__(self, address):
        self.loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self.loop)
        self.socket = self.loop.run_until_complete(websockets.connect(address, max_size=None))
        self.next_id = 0
        self.console = []
        self.send("session.new", {"capabilities": {}})
        self.send("session.subscribe", {"events": ["log.entryAdded"]})
        self.context = self.send("browsingContext.getTree", {})["contexts"][0]["context"]

    def send(self, method, params):
        self.next_id += 1
        ident = self.next_id
        self.loop.run_until_complete(self.socket.send(json.dumps(
            {"id": ident, "method": method, "params": params})))
        while True:
            message = json.loads(self.loop.run_until_complete(self.socket.recv()))
            if message.get("method") == "log.entryAdded":
                self.console.append(message["params"])
            elif message.get("id") == ident:
                if message.get("type") == "error" or "error" in message:
                    raise AssertionError(f"{method}: {message.get('error')}: "
                                         f"{message.get('message')}")
                return message["result"]

    def get(self, url):
        self.send("browsingContext.navigate", {"context": self.context, "url": url,
                                               "wait": "complete"})

    def run(self, body, *args):
        """The function body's return value; arguments and results are JSON values."""
        result = self.send("script.callFunction", {
            "functionDeclaration": f"(...args) => JSON.stringify((() => {{ {body} }})())",
            "arguments": [{"type": "string", "value": json.dumps(a)} for a in args],
            "target": {"context": self.context}, "awaitPromise": True,
            "resultOwnership": "none"})
        if result.get("type") == "exception":
            raise AssertionError(f"script failed: {result['exceptionDetails']['text']}")
        value = result["result"].get("value")
        return None if value in (None, "undefined") else json.loads(value)

    def keys(self, *presses):
        """Key presses in turn on the focused element: characters, KEYS names, or
        ("SHIFT", "TAB") for a chord."""
        actions = []
        for press in presses:
            chord = [press] if isinstance(press, str) and press in KEYS else \
                list(press) if isinstance(press, tuple) else list(press)
            values = [KEYS.get(key, key) for key in chord]
            if isinstance(press, tuple):
                actions += [{"type": "keyDown", "value": v} for v in values]
                actions += [{"type": "keyUp", "value": v} for v in reversed(values)]
            else:
                for v in values:
                    actions += [{"type": "keyDown", "value": v}, {"type": "keyUp", "value": v}]
        self.send("input.performActions", {"context": self.context, "actions": [
            {"type": "key", "id": "keyboard", "actions": actions}]})

    def click(self, name):
        """A real click at the middle of the element with that id."""
        x, y = self.run("const r = document.getElementById(JSON.parse(args[0]))"
                        ".getBoundingClientRect(); return [Math.round(r.left + r.width / 2),"
                        " Math.round(r.top + r.height / 2)]", name)
        self.send("input.performActions", {"context": self.context, "actions": [
            {"type": "pointer", "id": "mouse", "actions": [
                {"type": "pointerMove", "x": x, "y": y},
                {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})

    def console_errors(self):
        return [entry.get("text") for entry in self.console if entry.get("level") == "error"]

    def close(self):
        with contextlib.suppress(Exception):
            self.send("session.end", {})
        self.loop.run_until_complete(self.socket.close())
        self.loop.close()


@contextlib.contextmanager
def firefox(work):
    """Firefox with a fresh profile in work/firefox-profile, downloads into work/downloads
    and work as its home."""
    work = Path(work)
    profile = work / "firefox-profile"
    profile.mkdir(parents=True, exist_ok=True)
    downloads = work / "downloads"
    downloads.mkdir(exist_ok=True)
    preferences = dict(PREFERENCES, **{"browser.download.dir": str(downloads),
                                       "browser.download.folderList": 2,
                                       "browser.download.useDownloadDir": True,
                                       "browser.download.always_ask_before_handling_new_types":
                                           False})
    (profile / "user.js").write_text("".join(
        f"user_pref({json.dumps(k)}, {json.dumps(v)});\n" for k, v in preferences.items()))
    process = subprocess.Popen([FIREFOX, "--headless", "--remote-debugging-port=0", "--no-remote",
                                "--profile", str(profile), "--window-size=900,800"],
                               stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True,
                               env={"HOME": str(work), "PATH": "/usr/bin:/bin",
                                    "MOZ_CRASHREPORTER_DISABLE": "1"})
    address = None
    for line in process.stderr:
        found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
        if found:
            address = found.group(1) + "/session"
            break
    # Firefox goes on writing to stderr; read it away so that it never blocks.
    threading.Thread(target=lambda: [None for _ in process.stderr], daemon=True).start()
    browser = None
    try:
        if not address:
            raise AssertionError("Firefox did not start its WebDriver BiDi server")
        browser = Firefox(address)
        yield browser
    finally:
        if browser:
            browser.close()
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

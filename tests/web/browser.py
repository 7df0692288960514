"""A real headless Chromium, driven by Debian's chromedriver through Selenium, for the web
page's tests: a fresh profile inside the test's own folder, no background traffic, and the
console collected so that every test can fail on an error there."""
import contextlib
import functools
import http.server
import os
import threading
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class Page:
    def __init__(self, driver):
        self.driver = driver

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def by_id(self, name):
        return self.driver.find_element("id", name)

    def wait_until_ready(self):
        """The module loaded, as the page marks it; a failed load is an error."""
        for _ in range(200):
            state = self.run("return document.documentElement.dataset.module")
            if state == "ready":
                return
            if state == "failed":
                raise AssertionError("the page could not load its module")
            self.driver.implicitly_wait(0)
            threading.Event().wait(0.05)
        raise AssertionError("the page's module did not load within 10 s")

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] in ("SEVERE", "ERROR")]


@contextlib.contextmanager
def chromium(work, scale=1, extra_arguments=()):
    """A browser with a fresh profile in work/profile-N, downloads into work/downloads and
    work/home as its home."""
    work = Path(work)
    work.mkdir(parents=True, exist_ok=True)
    profile = work / f"profile-{len(list(work.glob('profile-*')))}"
    downloads = work / "downloads"
    downloads.mkdir(exist_ok=True)
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--user-data-dir={profile}", "--window-size=900,800",
                     f"--force-device-scale-factor={scale}", "--hide-scrollbars",
                     *extra_arguments):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    options.add_experimental_option("prefs", {"download.default_directory": str(downloads),
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    # Chromium writes its crash reports' settings under the home's .config whatever the profile:
    # a home of the test's own keeps it out of the real one.
    home = work / "home"
    home.mkdir(exist_ok=True)
    environment = dict(os.environ, HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
                       XDG_CACHE_HOME=str(home / ".cache"))
    driver = webdriver.Chrome(options=options,
                              service=Service(CHROMEDRIVER, env=environment))
    try:
        driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": str(downloads)})
        yield Page(driver)
    finally:
        driver.quit()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder):
    """The folder on a static server of its own on localhost; yields the page's address."""
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/index.html"
    finally:
        server.shutdown()
        server.server_close()


def screenshot_pixels(page):
    """The viewport's pixels as (width, height, rows of (r, g, b)), from Chromium's PNG."""
    import base64
    import struct
    import zlib
    data = base64.b64decode(page.driver.execute_cdp_cmd("Page.captureScreenshot",
                                                        {"format": "png"})["data"])
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.setdefault(kind, b"")
        chunks[kind] += data[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or colour not in (2, 6):
        raise AssertionError(f"a screenshot of depth {depth} and colour type {colour}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows

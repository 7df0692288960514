#!/usr/bin/python3
"""screenshot.py PAGE_DIR OUT.png WORK_DIR: the page as a user first sees it, in headless
Chromium at 1x: the form and, below it, the plot of the opening design. For docs/ and the
README (scripts/screenshot --web)."""
import base64
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
from browser import chromium  # noqa: E402

page_dir, out, work = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
with chromium(work) as page:
    page.driver.get((page_dir / "index.html").resolve().as_uri())
    page.wait_until_ready()
    page.run("document.activeElement.blur()")  # no caret blinking in the picture
    height = page.run("return Math.ceil(Math.max(...['Halverns', 'response'].map("
                      "id => document.getElementById(id).getBoundingClientRect().bottom)))")
    width = page.run("return document.getElementById('Halverns').offsetWidth")
    shot = page.driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": 0, "y": 0, "width": width, "height": height, "scale": 1},
        "captureBeyondViewport": True})
out.write_bytes(base64.b64decode(shot["data"]))

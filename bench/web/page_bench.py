#!/usr/bin/python3
"""page_bench.py PAGE_DIR WORK_DIR [ROUNDS]: the page in headless Chromium against a bare page
with the same controls and no module (the same folder with bench/web/bare.js as its script):
from navigation to the first paint with the form whole (its face loaded, the module ready),
and one Calculate, from the click to its texts in the fields and its plot redrawn (the mean of
200 clicks), the redraw also alone. Each figure is the median
of ROUNDS (41) loads or clicks, the two pages taken in turn. A benchmark, not a test."""
import shutil
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent.parent / "tests" / "web"))
from browser import chromium  # noqa: E402

page_dir, work = Path(sys.argv[1]), Path(sys.argv[2])
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 41

bare_dir = work / "bare"
shutil.rmtree(bare_dir, ignore_errors=True)
shutil.copytree(page_dir, bare_dir)
shutil.copy(Path(__file__).resolve().parent / "bare.js", bare_dir / "halvern.js")

# Run in every document before its own scripts: the time of the first paint after the load,
# with the face loaded and the page marked ready.
FULL_PAINT = """
window.__fullPaint = new Promise(done => {
    const ready = () => document.documentElement.dataset.module === "ready";
    const painted = () => requestAnimationFrame(() => setTimeout(() => done(performance.now()), 0));
    addEventListener("load", () => document.fonts.ready.then(() => {
        if (ready()) return painted();
        new MutationObserver((_, o) => { if (ready()) { o.disconnect(); painted(); } })
            .observe(document.documentElement, {attributes: true});
    }));
});
"""
# Clicks on Command2, each to the texts it wrote in the fields, in milliseconds a click: the
# page's handler finishes in a promise's continuation, which a few awaits here let run. The
# paint that follows waits for the display's next frame, the same for both pages.
CLICK = """
const done = arguments[arguments.length - 1];
(async () => {
    const field = document.getElementById("Lpi_trap_txt");
    const clicks = 200;
    const start = performance.now();
    for (let i = 0; i < clicks; ++i) {
        field.value = "";
        document.getElementById("Command2").click();
        for (let tick = 0; tick < 4; ++tick) await null;
        if (!field.value) return done(-1);
    }
    done((performance.now() - start) / clicks);
})();
"""

# The plot's redraw alone, as a change of network makes it: the module's writer and the
# browser's parsing of its SVG, in milliseconds a redraw.
REDRAW = """
const done = arguments[arguments.length - 1];
(async () => {
    const plot = document.getElementById("plot");
    const network = document.getElementById("network");
    const redraws = 50;
    const start = performance.now();
    for (let i = 0; i < redraws; ++i) {
        plot.replaceChildren();
        network.dispatchEvent(new Event("change"));
        for (let tick = 0; tick < 4 && !plot.firstChild; ++tick) await null;
        if (!plot.firstChild) return done(-1);
    }
    done((performance.now() - start) / redraws);
})();
"""

loads = {"page": [], "bare": []}
redraws = []
clicks = {"page": [], "bare": []}
with chromium(work / "browser") as page:
    driver = page.driver
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FULL_PAINT})
    urls = {"page": (page_dir / "index.html").resolve().as_uri(),
            "bare": (bare_dir / "index.html").resolve().as_uri()}
    for _ in range(rounds):
        for name, url in urls.items():
            driver.get(url)
            loads[name].append(driver.execute_async_script(
                "window.__fullPaint.then(arguments[arguments.length - 1])"))
            took = driver.execute_async_script(CLICK)
            if took < 0:
                sys.exit(f"a click on {url} wrote nothing")
            clicks[name].append(took)
            if name == "page":
                redraws.append(driver.execute_async_script(REDRAW))

for what, figures in (("load to first full paint", loads), ("one Calculate to its texts and plot", clicks)):
    page_ms, bare_ms = (statistics.median(figures[name]) for name in ("page", "bare"))
    print(f"{what}: page {page_ms:.3f} ms, bare page {bare_ms:.3f} ms, "
          f"ratio {page_ms / bare_ms:.2f}")
print(f"the plot's redraw, part of the page's Calculate: {statistics.median(redraws):.3f} ms")

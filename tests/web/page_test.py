#!/usr/bin/python3
"""page_test.py CASE --page DIR --host-bin DIR --tables tests/exact_tables.h --work DIR: one of
the web page's tests, in a real headless Chromium. The page is held to the window and to
halvern-cli: the window's boxes, fonts, names and tab order as halvern_form_boxes prints them
from the window itself, what a click leaves in the window as halvern_window_run shows it, and
every text as halvern-cli writes it for the same input."""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import chromium, screenshot_pixels, served  # noqa: E402

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

FIELDS = ["z0_txt", "f0_txt", "Ls_txt", "Cp_txt", "Cp_trap_txt", "Lp_trap_txt", "Lpi_txt",
          "Cpi_txt", "Lt_txt", "Ct_txt", "Cpi_trap_txt", "Lpi_trap_txt", "Ct_trap_txt",
          "Lt_trap_txt"]
ELEMENTS = FIELDS[2:]
# The order of the twelve texts in a row of exact_tables.h.
TABLE_ELEMENTS = ["Cp_txt", "Ls_txt", "Lpi_txt", "Cpi_txt", "Lt_txt", "Ct_txt", "Cp_trap_txt",
                  "Lp_trap_txt", "Cpi_trap_txt", "Lpi_trap_txt", "Ct_trap_txt", "Lt_trap_txt"]

problems = []


def check(condition, what):
    if not condition:
        problems.append(what)
    return condition


# --- what the page is compared with ----------------------------------------------------------

def window(host_bin):
    """The window's controls and tab order, with the form's own face (the pinned fonts)."""
    fonts = Path(__file__).resolve().parent.parent / "fonts" / "pinned.conf"
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", FONTCONFIG_FILE=str(fonts))
    out = subprocess.run([str(Path(host_bin) / "halvern_form_boxes")], env=environment,
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def cli(host_bin, *arguments):
    """halvern-cli's output and, on failure, its message without the program's name."""
    done = subprocess.run([str(Path(host_bin) / "halvern-cli"), *arguments],
                          capture_output=True)
    message = done.stderr.decode().removeprefix("halvern-cli: ").rstrip("\n")
    return done.stdout, message


def exact_tables(header):
    """The window's exact tables: (Z0, F0, the twelve texts) and (Ls, Cp, F0, Z0)."""
    text = Path(header).read_text()

    def rows(name, width):
        block = re.search(rf"{name}\[\] = \{{(.*?)\n\}};", text, re.S).group(1)
        literals = re.findall(r'"([^"]*)"', block)
        return [literals[i:i + width] for i in range(0, len(literals), width)]

    return rows("synthesis", 14), rows("recovery", 4)


# --- the page -------------------------------------------------------------------------------

def texts(page):
    return page.run("return Object.fromEntries([...document.querySelectorAll('input.field')]"
                    ".map(f => [f.id, f.value]))")


def type_into(page, field, text):
    element = page.by_id(field)
    element.click()
    element.send_keys(Keys.CONTROL, "a")
    element.send_keys(Keys.DELETE)
    # Blanks typed at the start of a field stay, as in the window.
    element.send_keys(text)
    check(element.get_attribute("value") == text, f"{field}: typed {text!r}, it holds "
          f"{element.get_attribute('value')!r}")


def click(page, name):
    page.by_id(name).click()
    settled(page)


def settled(page):
    """The page's work for the last event done: a click runs the module asynchronously."""
    page.run("return new Promise(done => requestAnimationFrame(() => setTimeout(done, 0)))")


def dialog(page):
    """The warning's text while it is open as a modal dialog, else None."""
    return page.run("const d = document.getElementById('message');"
                    "return d.open && d.matches(':modal') ?"
                    " document.getElementById('message_text').textContent : null")


def close_dialog(page):
    page.by_id("message_ok").send_keys(Keys.ENTER)
    settled(page)
    check(dialog(page) is None, "the warning stays open after OK")


def open_page(page, url):
    page.driver.get(url)
    page.wait_until_ready()


# --- the cases ------------------------------------------------------------------------------

def exact_tables_read_back_as_the_cli_writes_them(page, url, args):
    synthesis, recovery = exact_tables(args.tables)
    open_page(page, url)
    for z0, f0, *expected in synthesis:
        type_into(page, "z0_txt", z0)
        type_into(page, "f0_txt", f0)
        click(page, "Command2")
        shown = texts(page)
        out, message = cli(args.host_bin, "elements", "--z0", z0, "--f0", f0, "--format", "json")
        check(not message, f"Z0 {z0!r}, F0 {f0!r}: halvern-cli says {message}")
        by_cli = json.loads(out)["results"] if out else {}
        for field, text in zip(TABLE_ELEMENTS, expected):
            quantity = field.removesuffix("_txt")
            check(shown[field] == text, f"Z0 {z0!r}, F0 {f0!r}: {field} shows {shown[field]!r}, "
                  f"the window's table has {text!r}")
            check(quantity in by_cli and shown[field].lstrip(" ") == by_cli[quantity]["text"],
                  f"Z0 {z0!r}, F0 {f0!r}: {field} shows {shown[field]!r}, halvern-cli writes "
                  f"{by_cli.get(quantity, {}).get('text')!r}")
        check(dialog(page) is None, f"Z0 {z0!r}, F0 {f0!r}: a warning opened: {dialog(page)}")
    for ls, cp, f0, z0 in recovery:
        type_into(page, "Ls_txt", ls)
        type_into(page, "Cp_txt", cp)
        click(page, "Command1")
        shown = texts(page)
        out, message = cli(args.host_bin, "parameters", "--ls", ls, "--cp", cp, "--format", "json")
        by_cli = json.loads(out)["results"] if out else {}
        for field, text, quantity in (("f0_txt", f0, "F0"), ("z0_txt", z0, "Z0")):
            check(shown[field] == text, f"Ls {ls!r}, Cp {cp!r}: {field} shows {shown[field]!r}, "
                  f"the window's table has {text!r}")
            check(shown[field].lstrip(" ") == by_cli.get(quantity, {}).get("text"),
                  f"Ls {ls!r}, Cp {cp!r}: {field} shows {shown[field]!r}, halvern-cli writes "
                  f"{by_cli.get(quantity)}")


def window_click(host_bin, button, typed):
    """What the window shows after the click with these texts in its fields."""
    fonts = Path(__file__).resolve().parent.parent / "fonts" / "pinned.conf"
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", FONTCONFIG_FILE=str(fonts))
    out = subprocess.run([str(Path(host_bin) / "halvern_window_run"), button,
                          *(f"{field}={text}" for field, text in typed.items())],
                         env=environment, check=True, capture_output=True, text=True).stdout
    return json.loads(out)


# Each class of bad input: the texts typed, the button, and halvern-cli's command for the same
# input, whose message is the window's; None where the CLI, which writes no field, says
# otherwise (it cannot give recovery's half result).
BAD_INPUTS = [
    ("a bad number", "Command2", {"z0_txt": "50", "f0_txt": "1,88"},
     ["elements", "--z0", "50", "--f0", "1,88"]),
    ("a text that is no number at all", "Command1", {"Ls_txt": "4.23 nH", "Cp_txt": "1.69"},
     ["parameters", "--ls", "4.23 nH", "--cp", "1.69"]),
    ("an empty field", "Command1", {"Ls_txt": "", "Cp_txt": "1.69"},
     ["parameters", "--ls", "", "--cp", "1.69"]),
    ("a zero", "Command2", {"z0_txt": "0", "f0_txt": "1.88"},
     ["elements", "--z0", "0", "--f0", "1.88"]),
    ("a zero Cp", "Command1", {"Ls_txt": "4.23", "Cp_txt": "0"},
     ["parameters", "--ls", "4.23", "--cp", "0"]),
    ("opposite signs", "Command1", {"Ls_txt": "-4.23", "Cp_txt": "1.69"},
     ["parameters", "--ls", "-4.23", "--cp", "1.69"]),
    ("an overflow", "Command2", {"z0_txt": "1e300", "f0_txt": "1e300"},
     ["elements", "--z0", "1e300", "--f0", "1e300"]),
    ("a number beyond the doubles", "Command2", {"z0_txt": "1e999", "f0_txt": "1.88"},
     ["elements", "--z0", "1e999", "--f0", "1.88"]),
    ("recovery's half result", "Command1", {"Ls_txt": "1e300", "Cp_txt": "1e-300"}, None),
]


def each_bad_input_opens_the_window_s_message(page, url, args):
    open_page(page, url)
    for kind, button, typed, arguments in BAD_INPUTS:
        for field, text in typed.items():
            type_into(page, field, text)
        before = texts(page)
        page.by_id(button).click()
        settled(page)
        shown = dialog(page)
        by_window = window_click(args.host_bin, button, before)
        check(shown == by_window["message"], f"{kind}: the warning says {shown!r}, the window "
              f"{by_window['message']!r}")
        if arguments:
            _, message = cli(args.host_bin, *arguments)
            check(shown == message, f"{kind}: the warning says {shown!r}, halvern-cli {message!r}")
        after = texts(page)
        for field in FIELDS:
            want = by_window["texts"][field]
            check(after[field] == want, f"{kind}: {field} holds {after[field]!r} after the "
                  f"warning, the window {want!r}")
        # Modal, and centred on the form as the window centres its box on itself: a click on
        # the form does not reach it while the warning is open.
        if shown is not None:
            offset = page.run(
                "const centre = r => [r.left + r.width / 2, r.top + r.height / 2];"
                "const [dx, dy] = centre(document.getElementById('message')"
                ".getBoundingClientRect());"
                "const [fx, fy] = centre(document.getElementById('Halverns')"
                ".getBoundingClientRect());"
                "return Math.max(Math.abs(dx - fx), Math.abs(dy - fy))")
            check(offset <= 1, f"{kind}: the warning is {offset} px off the form's centre")
            held = texts(page)
            ActionChains(page.driver).move_to_element(page.by_id("z0_txt")).click() \
                .send_keys("7").perform()
            check(texts(page) == held and dialog(page) is not None,
                  f"{kind}: the form takes input while the warning is open")
            close_dialog(page)
            check(page.run("return document.activeElement.id") == button,
                  f"{kind}: the focus does not return to {button} after the warning")


def tab_order_and_keys_are_the_window_s(page, url, args):
    expected = window(args.host_bin)["tab_order"]
    open_page(page, url)
    active = lambda: page.run("return document.activeElement.id")  # noqa: E731
    check(active() == "z0_txt", f"the page opens with the focus on {active()!r}, not z0_txt")
    visited = [active()]
    for _ in range(len(expected) - 1):
        ActionChains(page.driver).send_keys(Keys.TAB).perform()
        visited.append(active())
    check(visited == expected, f"Tab visits {visited}, the window {expected}")
    # Past the form, Tab goes on to the page's own controls below it, where there are any, or
    # out of the page: not round the form again, which would trap the keyboard in it.
    ActionChains(page.driver).send_keys(Keys.TAB).perform()
    after_form = "network" if page.run("return !document.getElementById('response').hidden") \
        else ""
    check(active() == after_form, f"Tab from the form's last field goes to {active()!r}, not "
          f"{after_form or 'out of the page'!r}")
    page.by_id("Cp_txt").click()
    ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    check(active() == "Ls_txt", f"Shift+Tab from Cp_txt goes to {active()!r}, not Ls_txt")

    opening = texts(page)
    # Enter in a field presses nothing, and Esc does nothing.
    for key in (Keys.ENTER, Keys.ESCAPE):
        page.by_id("f0_txt").send_keys(key)
        settled(page)
        check(texts(page) == opening and dialog(page) is None,
              f"{key!r} in a field changed the form")
    # Space and Enter on a focused button press it.
    for key, button, changed in ((Keys.SPACE, "Command2", "Lpi_trap_txt"),
                                 (Keys.ENTER, "Command1", "z0_txt")):
        type_into(page, changed, "9")
        page.run("arguments[0].focus()", page.by_id(button))
        ActionChains(page.driver).send_keys(key).perform()
        settled(page)
        check(texts(page)[changed] != "9", f"{key!r} on a focused {button} did not press it")


def boxes_equal_the_window_s(page, url, args, scale):
    controls = window(args.host_bin)["controls"]
    open_page(page, url)
    check(page.run("return window.devicePixelRatio") == scale,
          f"the page runs at {page.run('return window.devicePixelRatio')}x, not {scale}x")
    for control in controls:
        name = control["id"]
        box = page.run(
            "const e = document.getElementById(arguments[0]); if (!e) return null;"
            "const r = e.getBoundingClientRect();"
            "const o = document.getElementById('Halverns').getBoundingClientRect();"
            "const s = getComputedStyle(e);"
            "return {x: r.left - o.left, y: r.top - o.top, width: r.width, height: r.height,"
            " font_pixels: parseFloat(s.fontSize), bold: Number(s.fontWeight) >= 700}", name)
        if not check(box is not None, f"{name}: the window has it, the page has no such id"):
            continue
        for key in ("x", "y", "width", "height", "font_pixels", "bold"):
            check(box[key] == control[key], f"{name}: {key} is {box[key]} on the page, "
                  f"{control[key]} in the window")
    page_ids = page.run("return [...document.querySelectorAll('#Halverns [id]')].map(e => e.id)")
    window_ids = {control["id"] for control in controls}
    extra = [name for name in page_ids if name not in window_ids]
    check(not extra, f"the page's form has controls the window has not: {extra}")


def crisp_lines(page, url, args, scale):
    """The frames' and fields' lines on whole device pixels, in their own colours: a panel's
    etched line dark over white, a field's sunken edge dark over black, each scale pixels
    thick, nothing blended."""
    palette = window(args.host_bin)["palette"]
    _, _, pixels = screenshot_pixels(page)
    dark, white, black = (106, 104, 100), (255, 255, 255), (0, 0, 0)
    edges = page.run("const box = id => document.getElementById(id).getBoundingClientRect();"
                     "return [box('Frame1').right - 20, box('Frame1').top + 6,"
                     " box('z0_txt').left + 30, box('z0_txt').top]")
    frame_x, frame_y, field_x, field_y = (int(v * scale) for v in edges)
    for what, x, y, colours in (("Frame1's top line", frame_x, frame_y, (dark, white)),
                                ("z0_txt's top edge", field_x, field_y, (dark, black))):
        want = [c for c in colours for _ in range(scale)]
        got = [pixels[y + i][x] for i in range(len(want))]
        check(got == want, f"at {scale}x {what} is {got} down from device pixel {x}, {y}, "
              f"not {want}")
    check(list(pixels[frame_y - scale][frame_x]) == palette["face"],
          f"at {scale}x the face above Frame1's line is not the window's")


def boxes_equal_the_window_s_at_1x(page, url, args):
    boxes_equal_the_window_s(page, url, args, 1)
    crisp_lines(page, url, args, 1)


def boxes_equal_the_window_s_at_2x(page, url, args):
    boxes_equal_the_window_s(page, url, args, 2)
    crisp_lines(page, url, args, 2)


def fields_are_named_with_quantity_and_unit(page, url, args):
    """What a screen reader is told of each field (its quantity and unit) and each button (what
    it calculates), from Chromium's accessibility tree, against the window's."""
    controls = window(args.host_bin)["controls"]
    open_page(page, url)
    root = page.driver.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
    for control in controls:
        name = control["id"]
        if not (name.endswith("_txt") or name.startswith("Command")):
            continue
        found = page.driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": root,
                                                                  "selector": "#" + name})
        node = page.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "nodeId": found["nodeId"], "fetchRelatives": False})["nodes"][0]
        told = node.get("name", {}).get("value")
        described = node.get("description", {}).get("value", "")
        want = control["accessible_name"] or page.run(
            "return document.getElementById(arguments[0]).textContent", name)
        check(told == want, f"{name}: a screen reader names it {told!r}, the window {want!r}")
        check(described == control["accessible_description"],
              f"{name}: a screen reader describes it as {described!r}, the window "
              f"{control['accessible_description']!r}")


def light_colours_under_a_dark_theme(page, url, args):
    """Chromium started with its dark mode forced on pages (see EXTRA_ARGUMENTS), and the
    system's preference dark: the form's face, a field's ground and its text keep the window's
    colours on screen."""
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
    open_page(page, url)
    check(page.run("return matchMedia('(prefers-color-scheme: dark)').matches"),
          "the dark theme is not in effect")
    palette = window(args.host_bin)["palette"]
    _, _, pixels = screenshot_pixels(page)
    z0 = page.run("const r = document.getElementById('z0_txt').getBoundingClientRect();"
                  "return [Math.round(r.left), Math.round(r.top)]")
    for what, (x, y), want in (("the form's face", (4, 4), palette["face"]),
                               ("a field's ground", (z0[0] + 4, z0[1] + 3), palette["base"])):
        check(list(pixels[y][x]) == want, f"under a dark theme {what} is {pixels[y][x]}, "
              f"the window's {want}")


def works_from_disk_with_the_network_off(page, url, args):
    page.driver.execute_cdp_cmd("Network.enable", {})
    page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
    open_page(page, url)
    type_into(page, "z0_txt", "75")
    type_into(page, "f0_txt", "0.1")
    click(page, "Command2")
    check(texts(page)["Ls_txt"] == "  119.37", f"offline from disk, Ls_txt shows "
          f"{texts(page)['Ls_txt']!r} for Z0 75, F0 0.1")
    fetched = page.run("return performance.getEntriesByType('resource').map(e => e.name)")
    check(all(name.startswith("file:") for name in fetched),
          f"the page fetched from elsewhere than its folder: {fetched}")


def makes_no_request_after_it_loads(page, url, args):
    with served(args.page) as address:
        open_page(page, address)
        loaded = page.run("return performance.getEntriesByType('resource').length")
        page.driver.get_log("performance")  # what the load fetched
        type_into(page, "f0_txt", "2.45")
        click(page, "Command2")
        type_into(page, "Ls_txt", "4.23")
        click(page, "Command1")
        requests = [json.loads(entry["message"])["message"] for entry in
                    page.driver.get_log("performance")]
        sent = [m["params"]["request"]["url"] for m in requests
                if m["method"] == "Network.requestWillBeSent"
                and not m["params"]["request"]["url"].startswith(("blob:", "data:"))]
        check(not sent, f"after it loaded the page asked for {sent}")
        check(page.run("return performance.getEntriesByType('resource').length") == loaded,
              "the page fetched more after it loaded")


def plot_curves(svg_text):
    """Each curve of a response plot: (class, network) to its points, and the frame's span."""
    import xml.etree.ElementTree as ElementTree
    root = ElementTree.fromstring(svg_text)
    curves, frame = {}, None
    for element in root.iter():
        tag = element.tag.rsplit("}", 1)[-1]
        if tag == "polyline" and element.get("class") in ("s21", "s11"):
            curves[(element.get("class"), element.get("data-network"))] = element.get("points")
        if tag == "rect" and element.get("class") == "frame":
            frame = (element.get("data-from-ghz"), element.get("data-to-ghz"))
    return curves, frame


def plot_is_there_and_changes_with_f0(page, url, args):
    open_page(page, url)
    # The network chosen first, which redraws the plot for the fields as they are; then the
    # new Z0 and F0, which only the Calculate can bring into it.
    for z0, f0, network in ((" 50.0", " 1.88", "pi3"), ("75", "2.45", "pi6-traps"),
                            ("75", "0.9", "pi6-traps")):
        page.run("const s = document.getElementById('network');"
                 "s.value = [...s.options].find(o => o.dataset.name === arguments[0]).value;"
                 "s.dispatchEvent(new Event('change'))", network)
        type_into(page, "z0_txt", z0)
        type_into(page, "f0_txt", f0)
        click(page, "Command2")
        shown = page.run("const svg = document.querySelector('#plot svg');"
                         "return svg ? new XMLSerializer().serializeToString(svg) : null")
        if not check(shown is not None, f"Z0 {z0!r}, F0 {f0!r}: no plot below the form"):
            continue
        out, message = cli(args.host_bin, "plot", "--z0", z0, "--f0", f0, "--network", network)
        check(not message, f"halvern-cli plot says {message}")
        page_curves, page_frame = plot_curves(shown)
        cli_curves, cli_frame = plot_curves(out.decode())
        check(page_curves and page_curves == cli_curves and page_frame == cli_frame,
              f"Z0 {z0!r}, F0 {f0!r}, {network}: the plot's curves {sorted(page_curves)} from "
              f"{page_frame} are not halvern-cli's {sorted(cli_curves)} from {cli_frame}")


    # Where there is no plot to draw, the plot's place says why, as halvern-cli plot would, as
    # text: what was typed is never taken for the page's markup.
    for z0, redraw in (("-50", "Command2"), ('<b id="typed">50</b>', "network")):
        type_into(page, "z0_txt", z0)
        if redraw == "network":
            page.run("document.getElementById('network').dispatchEvent(new Event('change'))")
            settled(page)
        else:
            click(page, redraw)
        _, message = cli(args.host_bin, "plot", "--z0", z0, "--f0", "0.9", "--network",
                         "pi6-traps")
        said = page.run("return document.getElementById('plot').textContent")
        check(said == message, f"Z0 {z0!r}: the plot's place says {said!r}, halvern-cli "
              f"{message!r}")
        check(page.run("return !document.getElementById('typed') &&"
                       " !document.querySelector('#plot svg')"),
              f"Z0 {z0!r}: the plot's place holds markup")


def downloads_are_the_cli_s_bytes(page, url, args):
    downloads = args.work / "downloads_are_the_cli_s_bytes" / "downloads"
    open_page(page, url)
    type_into(page, "z0_txt", "75")
    type_into(page, "f0_txt", "0.9")
    for network in ("pi3", "pi6-traps"):
        page.run("const s = document.getElementById('network');"
                 "s.value = [...s.options].find(o => o.dataset.name === arguments[0]).value;"
                 "s.dispatchEvent(new Event('change'))", network)
        for button, suffix, command in (("spice", ".cir", ["netlist", "--subckt"]),
                                        ("touchstone", ".s2p", ["touchstone"])):
            file = downloads / f"halvern-{network}{suffix}"
            file.unlink(missing_ok=True)
            click(page, button)
            for _ in range(100):
                if file.exists() and not list(downloads.glob("*.crdownload")):
                    break
                time.sleep(0.05)
            out, message = cli(args.host_bin, command[0], "--z0", "75", "--f0", "0.9",
                               "--network", network, *command[1:])
            got = file.read_bytes() if file.exists() else None
            check(got == out, f"{network}: the {button} download "
                  f"({'none' if got is None else len(got)} bytes) is not halvern-cli's "
                  f"{' '.join(command)} ({len(out)} bytes{', ' + message if message else ''})")
    # A design that cannot be read downloads nothing, and says why as the window would.
    type_into(page, "f0_txt", "1,88")
    before = set(downloads.iterdir())
    click(page, "touchstone")
    _, message = cli(args.host_bin, "touchstone", "--z0", "75", "--f0", "1,88", "--network",
                     "pi6-traps")
    check(dialog(page) == message, f"a bad F0's download says {dialog(page)!r}, not {message!r}")
    check(set(downloads.iterdir()) == before, "a bad F0 still downloaded a file")


def folder_and_module_within_their_budgets(args):
    """Sizes, not times: the whole folder at most 1 MiB with its face, the module 300 KiB; and
    the program's icon as the page's."""
    folder = sum(f.stat().st_size for f in args.page.rglob("*") if f.is_file())
    module = args.module.stat().st_size
    check(folder <= 1 << 20, f"the page's folder is {folder} bytes, over 1 MiB")
    check(module <= 300 << 10, f"the module is {module} bytes, over 300 KiB")
    print(f"folder {folder} bytes, module {module} bytes")
    # The program's icon is the page's.
    icon = re.search(r'<link rel="icon" href="([^"]+)"', (args.page / "index.html").read_text())
    program_icon = Path(__file__).resolve().parent.parent.parent / "ui/assets/halvern.svg"
    check(icon and (args.page / icon.group(1)).read_bytes() == program_icon.read_bytes(),
          "the page's icon is not the program's (ui/assets/halvern.svg)")


# Cases that need no browser.
STATIC_CASES = {f.__name__: f for f in [folder_and_module_within_their_budgets]}

CASES = {f.__name__: f for f in [
    exact_tables_read_back_as_the_cli_writes_them,
    each_bad_input_opens_the_window_s_message,
    tab_order_and_keys_are_the_window_s,
    boxes_equal_the_window_s_at_1x,
    boxes_equal_the_window_s_at_2x,
    fields_are_named_with_quantity_and_unit,
    light_colours_under_a_dark_theme,
    works_from_disk_with_the_network_off,
    makes_no_request_after_it_loads,
    plot_is_there_and_changes_with_f0,
    downloads_are_the_cli_s_bytes,
]}
SCALES = {"boxes_equal_the_window_s_at_2x": 2}
EXTRA_ARGUMENTS = {"light_colours_under_a_dark_theme": [
    "--force-dark-mode", "--enable-features=WebContentsForceDark"]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted([*CASES, *STATIC_CASES]))
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--host-bin", required=True, type=Path)
    parser.add_argument("--tables", required=True, type=Path)
    parser.add_argument("--work", required=True, type=Path)
    parser.add_argument("--module", type=Path, help="the module as built, for its size")
    args = parser.parse_args()
    if args.case in STATIC_CASES:
        STATIC_CASES[args.case](args)
        report()
        return
    for program in ("halvern-cli", "halvern_form_boxes", "halvern_window_run"):
        if not (args.host_bin / program).exists():
            sys.exit(f"{args.host_bin / program} is missing: the page is compared with the "
                     "ci build's programs; build that first (cmake --build --preset ci)")
    url = (args.page / "index.html").resolve().as_uri()
    shutil.rmtree(args.work / args.case, ignore_errors=True)  # a fresh profile, no downloads
    with chromium(args.work / args.case, scale=SCALES.get(args.case, 1),
                  extra_arguments=EXTRA_ARGUMENTS.get(args.case, ())) as page:
        CASES[args.case](page, url, args)
        errors = page.console_errors()
        check(not errors, f"the console has errors: {errors}")
    report()
    print(f"{args.case}: passed")


def report():
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        sys.exit(1)


if __name__ == "__main__":
    main()

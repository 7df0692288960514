#!/usr/bin/python3
"""firefox_test.py CASE --page DIR --host-bin DIR --tables tests/exact_tables.h --work DIR: the
web page's tests that concern the browser's engine, in Firefox ESR over WebDriver BiDi
(firefox.py): the exact tables against the window's and halvern-cli's texts, each bad input's
warning and fields against the window's, Tab order and keys in fields, every box at 1x, the
plot and the downloads against halvern-cli's.
The cases of page_test.py that rest on Chromium's DevTools (its accessibility tree, network
emulation, forced dark mode, device scale) are Chromium's alone."""
import argparse
import json
import shutil
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import page_test  # noqa: E402
from firefox import firefox  # noqa: E402
from page_test import (BAD_INPUTS, FIELDS, TABLE_ELEMENTS, check, cli, exact_tables,  # noqa: E402
                       plot_curves, window, window_click)


def open_page(page, url):
    page.get(url)
    for _ in range(200):
        if page.run("return document.documentElement.dataset.module") == "ready":
            return
        time.sleep(0.05)
    raise AssertionError("the page's module did not load within 10 s")


def texts(page):
    return page.run("return Object.fromEntries([...document.querySelectorAll('input.field')]"
                    ".map(f => [f.id, f.value]))")


def type_into(page, field, text):
    page.click(field)
    page.keys(("CONTROL", "a"), "DELETE", *text)
    check(texts(page)[field] == text, f"{field}: typed {text!r}, it holds {texts(page)[field]!r}")


def settled(page):
    page.run("return new Promise(done => requestAnimationFrame(() => setTimeout(done, 0)))")


def dialog(page):
    return page.run("const d = document.getElementById('message');"
                    "return d.open && d.matches(':modal') ?"
                    " document.getElementById('message_text').textContent : null")


def exact_tables_read_back_as_the_cli_writes_them(page, url, args):
    synthesis, recovery = exact_tables(args.tables)
    open_page(page, url)
    for z0, f0, *expected in synthesis:
        type_into(page, "z0_txt", z0)
        type_into(page, "f0_txt", f0)
        page.click("Command2")
        settled(page)
        shown = texts(page)
        out, _ = cli(args.host_bin, "elements", "--z0", z0, "--f0", f0, "--format", "json")
        by_cli = json.loads(out)["results"] if out else {}
        for field, text in zip(TABLE_ELEMENTS, expected):
            quantity = field.removesuffix("_txt")
            check(shown[field] == text and shown[field].lstrip(" ") ==
                  by_cli.get(quantity, {}).get("text"),
                  f"Z0 {z0!r}, F0 {f0!r}: {field} shows {shown[field]!r}, the window's table "
                  f"{text!r}, halvern-cli {by_cli.get(quantity, {}).get('text')!r}")
    for ls, cp, f0, z0 in recovery:
        type_into(page, "Ls_txt", ls)
        type_into(page, "Cp_txt", cp)
        page.click("Command1")
        settled(page)
        shown = texts(page)
        check((shown["f0_txt"], shown["z0_txt"]) == (f0, z0),
              f"Ls {ls!r}, Cp {cp!r}: F0 and Z0 show {shown['f0_txt']!r}, {shown['z0_txt']!r}, "
              f"the window's table {f0!r}, {z0!r}")


def each_bad_input_opens_the_window_s_message(page, url, args):
    open_page(page, url)
    for kind, button, typed, _ in BAD_INPUTS:
        for field, text in typed.items():
            type_into(page, field, text)
        before = texts(page)
        page.click(button)
        settled(page)
        shown = dialog(page)
        by_window = window_click(args.host_bin, button, before)
        check(shown == by_window["message"], f"{kind}: the warning says {shown!r}, the window "
              f"{by_window['message']!r}")
        after = texts(page)
        for field in FIELDS:
            check(after[field] == by_window["texts"][field], f"{kind}: {field} holds "
                  f"{after[field]!r}, the window {by_window['texts'][field]!r}")
        if shown is not None:
            check(page.run("return document.activeElement.id") == "message_ok",
                  f"{kind}: the warning's OK does not have the focus")
            page.click("message_ok")
            settled(page)
            check(dialog(page) is None, f"{kind}: OK leaves the warning open")
            check(page.run("return document.activeElement.id") == button,
                  f"{kind}: the focus does not return to {button} after the warning")


def tab_order_and_keys_are_the_window_s(page, url, args):
    expected = window(args.host_bin)["tab_order"]
    open_page(page, url)
    active = lambda: page.run("return document.activeElement.id")  # noqa: E731
    visited = [active()]
    for _ in range(len(expected) - 1):
        page.keys("TAB")
        visited.append(active())
    check(visited == expected, f"Tab visits {visited}, the window {expected}")
    page.click("Cp_txt")
    page.keys(("SHIFT", "TAB"))
    check(active() == "Ls_txt", f"Shift+Tab from Cp_txt goes to {active()!r}, not Ls_txt")
    opening = texts(page)
    page.click("f0_txt")
    page.keys("ENTER", "ESCAPE")
    settled(page)
    check(texts(page) == opening and dialog(page) is None, "Enter or Esc in a field changed it")
    # Space and Enter on a focused button are Chromium's test alone: keys that Firefox's Remote
    # Agent synthesises press no button at all, not even on a page of one plain <button>.


def boxes_equal_the_window_s_at_1x(page, url, args):
    controls = window(args.host_bin)["controls"]
    open_page(page, url)
    for control in controls:
        box = page.run(
            "const e = document.getElementById(JSON.parse(args[0])); if (!e) return null;"
            "const r = e.getBoundingClientRect();"
            "const o = document.getElementById('Halverns').getBoundingClientRect();"
            "const s = getComputedStyle(e);"
            "return {x: r.left - o.left, y: r.top - o.top, width: r.width, height: r.height,"
            " font_pixels: parseFloat(s.fontSize), bold: Number(s.fontWeight) >= 700}",
            control["id"])
        if not check(box is not None, f"{control['id']}: the page has no such id"):
            continue
        for key in ("x", "y", "width", "height", "font_pixels", "bold"):
            check(box[key] == control[key], f"{control['id']}: {key} is {box[key]} on the page, "
                  f"{control[key]} in the window")


def choose_network(page, name):
    page.run("const s = document.getElementById('network'); const name = JSON.parse(args[0]);"
             "s.value = [...s.options].find(o => o.dataset.name === name).value;"
             "s.dispatchEvent(new Event('change'))", name)


def plot_is_there_and_changes_with_f0(page, url, args):
    open_page(page, url)
    for z0, f0, network in ((" 50.0", " 1.88", "pi3"), ("75", "2.45", "pi6-traps")):
        choose_network(page, network)
        type_into(page, "z0_txt", z0)
        type_into(page, "f0_txt", f0)
        page.click("Command2")
        settled(page)
        shown = page.run("const svg = document.querySelector('#plot svg');"
                         "return svg ? new XMLSerializer().serializeToString(svg) : null")
        if not check(shown is not None, f"Z0 {z0!r}, F0 {f0!r}: no plot below the form"):
            continue
        out, _ = cli(args.host_bin, "plot", "--z0", z0, "--f0", f0, "--network", network)
        check(plot_curves(shown) == plot_curves(out.decode()),
              f"Z0 {z0!r}, F0 {f0!r}, {network}: the plot is not halvern-cli's")


def downloads_are_the_cli_s_bytes(page, url, args):
    downloads = args.work / f"firefox.{args.case}" / "downloads"
    open_page(page, url)
    type_into(page, "z0_txt", "75")
    type_into(page, "f0_txt", "0.9")
    for network in ("pi3", "pi6-traps"):
        choose_network(page, network)
        for button, suffix, command in (("spice", ".cir", ["netlist", "--subckt"]),
                                        ("touchstone", ".s2p", ["touchstone"])):
            file = downloads / f"halvern-{network}{suffix}"
            file.unlink(missing_ok=True)
            page.click(button)
            for _ in range(100):
                if file.exists() and not list(downloads.glob("*.part")):
                    break
                time.sleep(0.05)
            out, _ = cli(args.host_bin, command[0], "--z0", "75", "--f0", "0.9", "--network",
                         network, *command[1:])
            got = file.read_bytes() if file.exists() else None
            check(got == out, f"{network}: the {button} download "
                  f"({'none' if got is None else len(got)} bytes) is not halvern-cli's "
                  f"{' '.join(command)} ({len(out)} bytes)")


CASES = {f.__name__: f for f in [
    exact_tables_read_back_as_the_cli_writes_them,
    each_bad_input_opens_the_window_s_message,
    tab_order_and_keys_are_the_window_s,
    boxes_equal_the_window_s_at_1x,
    plot_is_there_and_changes_with_f0,
    downloads_are_the_cli_s_bytes,
]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--host-bin", required=True, type=Path)
    parser.add_argument("--tables", required=True, type=Path)
    parser.add_argument("--work", required=True, type=Path)
    args = parser.parse_args()
    work = args.work / f"firefox.{args.case}"
    shutil.rmtree(work, ignore_errors=True)  # each run from a fresh profile and no downloads
    with firefox(work) as page:
        CASES[args.case](page, (args.page / "index.html").resolve().as_uri(), args)
        errors = page.console_errors()
        check(not errors, f"the console has errors: {errors}")
    page_test.report()
    print(f"{args.case}: passed in Firefox")


if __name__ == "__main__":
    main()

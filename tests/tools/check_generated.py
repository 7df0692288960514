#!/usr/bin/python3
"""Runs a generator into a scratch folder and fails unless every file it writes is byte for byte
the committed one, so that a generated file edited by hand, or a script changed without
remaking its files, fails the suite.

check_generated.py ROOT SCRATCH [--made-from PREFIX] -- GENERATOR [ARG...]
GENERATOR is run with --into SCRATCH and ARGs. --made-from skips the check (status 77) where the
line that begins with PREFIX, in which a file records what it was made from (a font file and its
SHA-256, say), differs between the committed file and the script's: made from another font
file, the script gives other outlines, and no hand edit is to blame.
"""
import argparse
import difflib
import shutil
import subprocess
import sys
from pathlib import Path

SKIPPED = 77


def made_from(path, prefix):
    """The line of a file that says what it was made from, if it has one."""
    if not path.is_file():
        return None
    for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
        if line.startswith(prefix):
            return line
    return None


def difference(committed, fresh, name):
    """What a person needs to see of how two versions of a file differ."""
    if not committed.is_file():
        return f"{name} is not committed"
    try:
        old = committed.read_text(encoding="utf-8").splitlines()
        new = fresh.read_text(encoding="utf-8").splitlines()
    except UnicodeDecodeError:
        return f"{name} ({committed.stat().st_size} bytes) differs from the script's " \
               f"({fresh.stat().st_size} bytes)"
    diff = list(difflib.unified_diff(old, new, f"{name} (committed)", f"{name} (the script's)",
                                     lineterm="", n=1))
    shown = diff[:40] + ([f"... and {len(diff) - 40} more lines"] if len(diff) > 40 else [])
    return "\n".join(shown)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", type=Path)
    parser.add_argument("scratch", type=Path)
    parser.add_argument("--made-from")
    if "--" not in sys.argv:
        parser.error("give the generator after --")
    split = sys.argv.index("--")
    args = parser.parse_args(sys.argv[1:split])
    generator = sys.argv[split + 1:]
    script = Path(generator[0]).resolve().relative_to(args.root.resolve())

    shutil.rmtree(args.scratch, ignore_errors=True)
    args.scratch.mkdir(parents=True)
    subprocess.run([*generator, "--into", str(args.scratch)], check=True)
    written = sorted(str(p.relative_to(args.scratch))
                     for p in args.scratch.rglob("*") if p.is_file())
    if not written:
        sys.exit(f"{script} wrote nothing into {args.scratch}")

    if args.made_from:
        for name in written:
            committed = made_from(args.root / name, args.made_from)
            fresh = made_from(args.scratch / name, args.made_from)
            if committed != fresh:
                print(f"skipped: {name} was made from another file than this machine's, so "
                      f"{script} cannot remake it as committed here.\n"
                      f"  committed:    {committed}\n  this machine: {fresh}")
                return SKIPPED

    failed = [name for name in written
              if not (args.root / name).is_file()
              or (args.root / name).read_bytes() != (args.scratch / name).read_bytes()]
    for name in failed:
        print(difference(args.root / name, args.scratch / name, name))
    if failed:
        print(f"{', '.join(failed)}: not what {script} writes. A generated file is remade with "
              f"its script, never edited by hand: change the script and run {script}.")
        return 1
    print(f"{script}: {', '.join(written)} as committed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

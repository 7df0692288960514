#!/usr/bin/python3
"""Runs a generator into a scratch folder and fails unless every file it writes is byte for byte
the committed one, so that a generated file edited by hand, or a script changed without
remaking its files, fails the suite.

check_generated.py ROOT SCRATCH [--made-with FONT] -- GENERATOR [ARG...]
GENERATOR is run with --into SCRATCH and ARGs. --made-with skips the check (status 77) when the
committed files were made from another file than FONT: its outlines differ from one version of
a font to the next, and the committed files record the SHA-256 of theirs.
"""
import argparse
import difflib
import hashlib
import shutil
import subprocess
import sys
from pathlib import Path

SKIPPED = 77


def made_with(root, written, font):
    """Whether the committed files name FONT's SHA-256 as theirs."""
    digest = hashlib.sha256(font.read_bytes()).hexdigest()
    return any(digest in (root / name).read_text(encoding="utf-8", errors="replace")
               for name in written if (root / name).is_file())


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
    parser.add_argument("--made-with", type=Path)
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

    if args.made_with and not made_with(args.root, written, args.made_with):
        print(f"skipped: the committed files were made from another font file than this "
              f"machine's {args.made_with} (SHA-256 "
              f"{hashlib.sha256(args.made_with.read_bytes()).hexdigest()}), whose outlines may "
              f"differ; remake them with {script} to check them here")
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

#!/usr/bin/env python3
"""check_doc_examples.py --bin BIN_DIR --work WORK_DIR [--root ROOT] DOCUMENT...: runs the
command examples of Markdown documents and man pages (their .in templates), as a reader would
paste them, and fails where one no longer works. ROOT is where the documents' names start.

- Markdown: a fenced block marked sh, bash or shell is commands, each of which must end with
  status 0; a block marked console holds "$ COMMAND" lines, each followed by what it prints
  (stdout and stderr together, as a terminal shows them; a line "..." stands for any lines),
  which must be printed as shown. A block of any other kind that has a halvern-cli command in
  it is a fault: mark it sh or console, or text for output.
- Man pages: each .nf/.fi block of the EXAMPLES section is commands, as a sh block.
- A block that must not run (it opens a window, needs root, builds for minutes or writes
  outside its folder) is marked on the line before it, with the reason:
  "<!-- not run: REASON -->" in Markdown, '.\\" not run: REASON' in a man page.
- Only commands of the programs in RUNNABLE run; any other command in an unmarked block is a
  fault, so that a new example is either run or marked, never run by accident.

Each block runs in a fresh folder of its own under WORK_DIR, with BIN_DIR first on PATH and
HOME and TMPDIR in that folder; the commands of a block run in turn, each in a shell of its own,
so that a file one writes is there for the next (a shell variable is not)."""
import argparse
import os
import re
import shutil
import subprocess
import sys

# Local programs that read and write only their own folder.
RUNNABLE = {"halvern-cli", "ngspice", "cd", "cat", "head", "tail", "grep", "sed", "awk", "cut", "sort",
            "uniq", "wc", "tr", "diff", "cmp", "echo", "printf", "ls", "python3", "test", "["}
SHELL_KINDS = {"sh", "bash", "shell"}
SECONDS = 20


class Block:
    def __init__(self, path, line, kind, lines, not_run):
        self.path, self.line, self.kind, self.lines, self.not_run = path, line, kind, lines, not_run

    def where(self):
        return f"{self.path}:{self.line}"


def markdown_blocks(path, text):
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        opening = re.match(r"^\s*(```+|~~~+)\s*([^\s{]*)", lines[i])
        if not opening:
            i += 1
            continue
        fence, kind = opening.group(1), opening.group(2).lower()
        before = next((lines[j] for j in range(i - 1, -1, -1) if lines[j].strip()), "")
        marker = re.match(r"^\s*<!--\s*not run:\s*(.*?)\s*-->\s*$", before)
        body = []
        i += 1
        while i < len(lines) and not lines[i].strip().startswith(fence):
            body.append(lines[i])
            i += 1
        yield Block(path, i - len(body), kind, body, marker and marker.group(1))
        i += 1


def roff_text(line):
    for escape, text in ((r"\-", "-"), (r"\(aq", "'"), (r"\(dq", '"'), (r"\(lq", '"'),
                         (r"\(rq", '"'), (r"\&", ""), (r"\~", " "), (r"\e", "\\")):
        line = line.replace(escape, text)
    return line


def man_blocks(path, text):
    lines = text.split("\n")
    section = ""
    for i, line in enumerate(lines):
        if line.startswith(".SH"):
            section = line[3:].strip().strip('"')
        if section != "EXAMPLES" or line.strip() != ".nf":
            continue
        marker = re.match(r'^\.\\"\s*not run:\s*(.*)$', lines[i - 1]) if i else None
        body = []
        for following in lines[i + 1:]:
            if following.strip() == ".fi":
                break
            body.append(following)
        body = [roff_text(b) for b in body if not b.startswith(".")]
        yield Block(path, i + 2, "sh", body, marker and marker.group(1))


def commands_of(lines):
    """The commands of a shell block, a continued line joined to its next."""
    commands, pending = [], ""
    for line in lines:
        if not pending and (not line.strip() or line.lstrip().startswith("#")):
            continue
        pending += line
        if pending.endswith("\\"):
            pending = pending[:-1] + " "
            continue
        commands.append(pending.strip())
        pending = ""
    if pending:
        commands.append(pending.strip())
    return commands


def programs_of(command):
    """The first word of each simple command in a command line."""
    command = re.sub(r"'[^']*'|\"(?:[^\"\\]|\\.)*\"", "''", command)
    command = re.sub(r"\s#.*$", "", command)
    for part in re.split(r"&&|\|\||[;|()]|\$\(|`", command):
        words = part.split()
        while words and re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", words[0]):
            words = words[1:]
        if words:
            yield words[0]


def writes_outside(command):
    return [target for target in re.findall(r"\d?>>?\s*(\S+)", command)
            if target.startswith(("/", "~", "..")) and target != "/dev/null"]


def console_steps(lines):
    """(command, expected lines) for each "$ " line of a console block."""
    steps = []
    for line in lines:
        if line.startswith("$ "):
            steps.append([line[2:], []])
        elif steps and steps[-1][0].endswith("\\"):
            steps[-1][0] = steps[-1][0][:-1] + " " + line.strip()
        elif steps:
            steps[-1][1].append(line.rstrip())
    for step in steps:
        while step[1] and not step[1][-1]:
            step[1].pop()
    return steps


def matches(expected, got):
    pattern = "".join("(?:.*\n)*" if line == "..." else re.escape(line) + "\n"
                      for line in expected)
    return re.fullmatch(pattern, "".join(line + "\n" for line in got)) is not None


def run(script, folder, environment):
    try:
        done = subprocess.run(["bash", "-c", script], cwd=folder, env=environment,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=SECONDS)
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired as expired:
        output = expired.stdout or b""
        output = output.decode(errors="replace") if isinstance(output, bytes) else output
        return None, output


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--root", default=".")
    parser.add_argument("documents", nargs="+")
    arguments = parser.parse_args()

    shutil.rmtree(arguments.work, ignore_errors=True)
    os.makedirs(arguments.work)
    problems, ran, left_out = [], 0, 0
    for document in arguments.documents:
        with open(document, encoding="utf-8") as file:
            text = file.read()
        name = os.path.relpath(document, arguments.root)
        blocks = man_blocks(name, text) if document.endswith((".1", ".1.in")) \
            else markdown_blocks(name, text)
        for number, block in enumerate(blocks):
            if block.not_run:
                print(f"not run: {block.where()}: {block.not_run}")
                left_out += 1
                continue
            if block.kind in SHELL_KINDS:
                steps = [(command, None) for command in commands_of(block.lines)]
            elif block.kind == "console":
                steps = console_steps(block.lines)
            else:
                if any(re.match(r"^\s*(\$\s+)?halvern-cli\b", line) for line in block.lines):
                    kind = f"a block marked {block.kind}" if block.kind else "an unmarked block"
                    problems.append(f"{block.where()}: {kind} with halvern-cli commands: mark it "
                                    "sh or console to have them run, or mark it not run")
                continue
            if not steps:
                continue
            others = sorted({program for command, _ in steps for program in programs_of(command)
                             if program not in RUNNABLE})
            refused = [f"{block.where()}: runs {', '.join(others)}, which this check does not "
                       "run: mark the block <!-- not run: REASON --> (in a man page "
                       ".\\\" not run: REASON)"] if others else []
            refused += [f"{block.where()}: `{command}` writes to {target}, outside its folder"
                        for command, _ in steps for target in writes_outside(command)]
            if refused:
                problems += refused
                continue

            folder = os.path.join(arguments.work, f"{os.path.basename(name)}-{number}")
            os.makedirs(folder)
            environment = {"PATH": os.path.abspath(arguments.bin) + os.pathsep +
                           os.environ.get("PATH", "/usr/bin:/bin"),
                           "HOME": folder, "TMPDIR": folder, "LC_ALL": "C.UTF-8"}
            for command, expected in steps:
                status, output = run("set -o pipefail\n" + command, folder, environment)
                got = output.rstrip("\n").split("\n") if output else []
                if status is None:
                    problems.append(f"{block.where()}: `{command}` still ran after {SECONDS} s")
                elif expected is None and status != 0:
                    problems.append(f"{block.where()}: `{command}` ended with status {status}:\n"
                                    + "".join(f"    {line}\n" for line in got[-10:]).rstrip())
                elif expected is not None and not matches(expected, got):
                    problems.append(f"{block.where()}: `{command}` printed\n"
                                    + "".join(f"    {line}\n" for line in got[:20])
                                    + "  where the document shows\n"
                                    + "".join(f"    {line}\n" for line in expected).rstrip())
                else:
                    continue
                break
            else:
                print(f"ok: {block.where()}: {len(steps)} command(s)")
                ran += 1

    if not ran:
        problems.append("no example ran: the documents have none, or this check no longer "
                        "finds them")
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    print(f"{ran} example block(s) ran as documented, {left_out} marked not run, "
          f"{len(problems)} fault(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

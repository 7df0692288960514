#!/usr/bin/env python3
"""check_ctest.py CTEST BUILD_DIR NAME: every test that CTest knows in BUILD_DIR has a time
limit of its own and a snake_case name (with dots between its parts), and each GoogleTest suite
lives in one program, so that a CTest name says which program runs it. NAME is this check's
own test, which must be among them: a listing that misses it proves nothing."""
import json
import re
import subprocess
import sys
from collections import defaultdict

ctest, build, own_name = sys.argv[1:4]
listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", build],
                         check=True, capture_output=True, text=True).stdout
tests = json.loads(listing)["tests"]

problems = []
if own_name not in (test["name"] for test in tests):
    problems.append(f"the listing of {build} does not have this check's own test, {own_name}")
programs_of_suite = defaultdict(set)
for test in tests:
    name = test["name"]
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    if not properties.get("TIMEOUT"):
        problems.append(f"{name}: no time limit (add it with halvern_add_test)")
    if not re.fullmatch(r"[a-z0-9_]+(\.[a-z0-9_.]+)*", name):
        problems.append(f"{name}: not snake_case")
    command = test.get("command", [])
    if f"--gtest_filter={name}" in command:  # one test of a GoogleTest program
        programs_of_suite[name.split(".")[0]].add(command[0])
for suite, programs in sorted(programs_of_suite.items()):
    if len(programs) > 1:
        problems.append(f"the suite {suite} is in more than one program: {', '.join(sorted(programs))}")

for problem in problems:
    print(problem, file=sys.stderr)
if problems:
    sys.exit(1)
print("every test has a time limit and a snake_case name; each suite is in one program")

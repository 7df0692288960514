#!/usr/bin/env python3
"""halvern-cli's Touchstone files against a reference of its own and against scikit-rf.

For several designs and every network, the subcircuit that `halvern-cli netlist` writes is
solved by nodal analysis at 40 significant digits (mpmath) at each frequency of the Touchstone
file, and every S-parameter of the file must be within 1e-12 of it: the ladder is read from the
netlist's element lines, not from the program's tables. Every point must be reciprocal
(S12 = S21 to the bit) and lossless (S^H S = I to 1e-12), and scikit-rf, a reader no one here
wrote, must call every file reciprocal and passive.

    check_s_parameters.py HALVERN_CLI WORK_FOLDER
Run with Debian's python3 (python3-mpmath, python3-scikit-rf, python3-numpy).
"""
import os
import subprocess
import sys

import mpmath
import numpy

# scikit-rf 0.15 still names numpy.complex, which numpy 1.24 no longer has.
numpy.complex = complex
import skrf  # noqa: E402

mpmath.mp.dps = 40
TOLERANCE = 1e-12

# Z0 in ohms, F0 in GHz: the opening design, low and high impedances and frequencies, and
# F0 values at which the product of the ABCD terms cancelled worst before.
DESIGNS = [("50", "1.88"), ("75", "0.1"), ("10", "10"), ("1", "0.001"), ("300", "0.5"),
           ("50", "77"), ("12.5", "33.3"), ("50", "2.45"), ("50", "0.9"), ("50", "5.8")]
NETWORKS = ["pi3", "pi3-traps", "pi6", "pi6-traps"]
SUFFIXES = {"f": -15, "p": -12, "n": -9, "u": -6, "m": -3, "k": 3, "meg": 6, "g": 9, "t": 12}

failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, file=sys.stderr)


def run(cli, *args):
    done = subprocess.run([cli, *args], capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{cli} {' '.join(args)} failed: {done.stderr}")
    return done.stdout


def spice_number(text):
    text = text.lower()
    for suffix in sorted(SUFFIXES, key=len, reverse=True):
        if text.endswith(suffix) and not text[: -len(suffix)].endswith("e"):
            return mpmath.mpf(text[: -len(suffix)]) * mpmath.mpf(10) ** SUFFIXES[suffix]
    return mpmath.mpf(text)


def subcircuit(netlist):
    """The ports and (kind, node, node, value) of the netlist's only subcircuit."""
    lines = netlist.splitlines()
    start = [i for i, line in enumerate(lines) if line.lower().startswith(".subckt")]
    end = [i for i, line in enumerate(lines) if line.lower().startswith(".ends")]
    if len(start) != 1 or len(end) != 1:
        raise SystemExit("not one .subckt ... .ends in:\n" + netlist)
    ports = lines[start[0]].split()[2:]
    elements = []
    for line in lines[start[0] + 1: end[0]]:
        if line.startswith("*") or not line.strip():
            continue
        name, a, b, value = line.split()
        elements.append((name[0].upper(), a, b, spice_number(value)))
    return ports, elements


def reference(ports, elements, z0, ghz):
    """S11, S21, S12, S22 of the subcircuit between two ports of z0, by nodal analysis."""
    ground = ports[2]
    nodes = sorted({n for _, a, b, _ in elements for n in (a, b) if n != ground})
    index = {n: i for i, n in enumerate(nodes)}
    w = 2 * mpmath.pi * mpmath.mpf(ghz) * mpmath.mpf(10) ** 9
    size = len(nodes)
    y = [[mpmath.mpc(0)] * size for _ in range(size)]
    for kind, a, b, value in elements:
        admittance = mpmath.mpc(0, w * value) if kind == "C" else 1 / mpmath.mpc(0, w * value)
        for n, m, sign in ((a, a, 1), (b, b, 1), (a, b, -1), (b, a, -1)):
            if n != ground and m != ground:
                y[index[n]][index[m]] += sign * admittance
    g = 1 / mpmath.mpf(z0)
    p = [index[ports[0]], index[ports[1]]]
    for k in p:
        y[k][k] += g
    s = {}
    for driven in (0, 1):
        current = [mpmath.mpc(0)] * size
        current[p[driven]] = 2 * g  # 2 V behind z0
        v = solve([row[:] for row in y], current)
        for measured in (0, 1):
            s[(measured, driven)] = v[p[measured]] - (1 if measured == driven else 0)
    return s[(0, 0)], s[(1, 0)], s[(0, 1)], s[(1, 1)]


def solve(a, b):
    n = len(b)
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(a[r][col]))
        a[col], a[pivot] = a[pivot], a[col]
        b[col], b[pivot] = b[pivot], b[col]
        for r in range(col + 1, n):
            f = a[r][col] / a[col][col]
            for c in range(col, n):
                a[r][c] -= f * a[col][c]
            b[r] -= f * b[col]
    x = [mpmath.mpc(0)] * n
    for r in reversed(range(n)):
        x[r] = (b[r] - sum(a[r][c] * x[c] for c in range(r + 1, n))) / a[r][r]
    return x


def rows(touchstone):
    for line in touchstone.splitlines():
        if line.startswith("!") or line.startswith("#") or not line.strip():
            continue
        fields = line.split()
        values = [float(x) for x in fields[1:]]
        yield fields[0], [complex(values[i], values[i + 1]) for i in range(0, 8, 2)]


def check(cli, folder, z0, f0, network, grid):
    what = f"{network}, Z0 {z0}, F0 {f0}, grid {' '.join(grid) or 'default'}"
    ports, elements = subcircuit(run(cli, "netlist", "--z0", z0, "--f0", f0, "--network", network))
    text = run(cli, "touchstone", "--z0", z0, "--f0", f0, "--network", network, *grid)
    worst = (0.0, None)
    count = 0
    for ghz, (s11, s21, s12, s22) in rows(text):
        count += 1
        if s12 != s21:
            fail(f"{what}: at {ghz} GHz S12 {s12} is not S21 {s21}")
        exact = reference(ports, elements, z0, ghz)
        for got, expected, name in zip((s11, s21, s12, s22), exact, ("S11", "S21", "S12", "S22")):
            error = float(abs(mpmath.mpc(got.real, got.imag) - expected))
            if error > worst[0]:
                worst = (error, f"{name} at {ghz} GHz: {got} instead of {complex(expected)}")
        m = numpy.array([[s11, s12], [s21, s22]])
        unitary = float(numpy.max(numpy.abs(m.conj().T @ m - numpy.eye(2))))
        if unitary > TOLERANCE:
            fail(f"{what}: at {ghz} GHz S^H S is off the identity by {unitary}")
    if worst[0] > TOLERANCE:
        fail(f"{what}: off the 40-digit reference by {worst[0]:.3g}, {worst[1]}")
    path = os.path.join(folder, f"{network}-{z0}-{f0}-{len(grid)}.s2p")
    with open(path, "w", encoding="ascii") as out:
        out.write(text)
    read = skrf.Network(path)
    if len(read.f) != count:
        fail(f"{what}: scikit-rf read {len(read.f)} frequencies of {count}")
    if not read.is_reciprocal():
        fail(f"{what}: scikit-rf calls {path} not reciprocal")
    if not read.is_passive():
        fail(f"{what}: scikit-rf calls {path} not passive")
    return count, worst[0]


def main():
    cli, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    points = 0
    worst = 0.0
    for z0, f0 in DESIGNS:
        for network in NETWORKS:
            # The default grid (0.1 F0 to 3 F0, 2 F0 among its points), and far out of band.
            wide = ["--from", str(float(f0) / 100), "--to", str(float(f0) * 300), "--points", "301"]
            for grid in ([], wide):
                n, error = check(cli, folder, z0, f0, network, grid)
                points += n
                worst = max(worst, error)
    print(f"{points} frequencies of {len(DESIGNS)} designs and {len(NETWORKS)} networks; "
          f"the worst S-parameter is {worst:.2g} off the 40-digit reference")
    if failures:
        print(f"{len(failures)} failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Writes tests/exact_tables.h: what both calculations must give, bit for bit, over a spread of
inputs, worked out without the program's code or the machine's floating point.

How: every number is a Fraction holding a double's exact value. Each multiply, divide and square
root is done exactly and then rounded to the nearest double, ties to even, by nearest() below
(written out here rather than borrowed from float arithmetic, so that the table is independent
of the compiler and the processor). The operations run one by one in the calculations' own order
and bracketing. The shown texts round the exact binary value to the pattern's decimals, ties to
even, as the program does. Texts typed into a field are read to the nearest double the same way.

Before it writes, the script works out each reordering that the table must catch (listed in
FAULTS) and fails unless every one of them changes at least one expected double.

Remake after changing the inputs below (or on purpose, the calculations):
tests/tools/make_exact_tables.py [--into FOLDER], from any folder: it writes into the project's
root, or into FOLDER as if it were the root (the test suite compares that with the committed
file).
"""

import argparse
import sys
from fractions import Fraction
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
OUT = Path("tests/exact_tables.h")
MANTISSA_BITS = 53
MIN_EXPONENT = -1022  # of the smallest normal double
MAX_EXPONENT = 1023


def pow2(k):
    return Fraction(2**k) if k >= 0 else Fraction(1, 2**-k)


def exponent_of(a):
    """The e with 2**e <= a < 2**(e + 1), for a > 0."""
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if pow2(e) > a:
        e -= 1
    elif pow2(e + 1) <= a:
        e += 1
    return e


def nearest(q):
    """The double nearest q, ties to the even mantissa; OverflowError beyond the range."""
    if q == 0:
        return Fraction(0)
    a = abs(q)
    quantum = max(exponent_of(a), MIN_EXPONENT) - (MANTISSA_BITS - 1)
    scaled = a / pow2(quantum)
    m, remainder = divmod(scaled.numerator, scaled.denominator)
    twice = 2 * remainder
    if twice > scaled.denominator or (twice == scaled.denominator and m % 2 == 1):
        m += 1
    rounded = m * pow2(quantum)
    if rounded >= pow2(MAX_EXPONENT + 1):
        raise OverflowError(f"{float(q)!r} is beyond the double range")
    return rounded if q > 0 else -rounded


def mul(a, b):
    return nearest(a * b)


def div(a, b):
    if b == 0:
        raise ZeroDivisionError("zero divisor")
    return nearest(a / b)


def isqrt(n):
    x = 1 << ((n.bit_length() + 1) // 2)
    while True:
        y = (x + n // x) // 2
        if y >= x:
            return x
        x = y


def sqrt(a):
    """The double nearest the square root of the double a."""
    if a < 0:
        raise ValueError("square root of a negative number")
    if a == 0:
        return Fraction(0)
    # s / 2**k <= sqrt(a) < (s + 1) / 2**k with s of over 60 bits. Every midpoint between two
    # doubles there is a multiple of 2**-k, so none lies strictly inside that interval, and its
    # middle rounds as the root does; an exact root is taken as it is.
    k = 62 - exponent_of(a) // 2
    scaled = a * pow2(2 * k)
    n = scaled.numerator // scaled.denominator
    s = isqrt(n)
    exact = scaled.denominator == 1 and s * s == n
    return nearest(s * pow2(-k) if exact else (2 * s + 1) * pow2(-k - 1))


def read(text):
    """A field's text to the nearest double."""
    return nearest(Fraction(text.strip()))


def hexfloat(q):
    """A C++ hexadecimal floating literal of the double q."""
    if q == 0:
        return "0x0p+0"
    sign = "-" if q < 0 else ""
    a = abs(q)
    e = exponent_of(a)
    if e < MIN_EXPONENT:  # subnormal
        m = a / pow2(MIN_EXPONENT - (MANTISSA_BITS - 1))
        assert m.denominator == 1
        return f"{sign}0x0.{m.numerator:013x}p{MIN_EXPONENT}"
    m = a / pow2(e - (MANTISSA_BITS - 1))
    assert m.denominator == 1
    fraction = f"{m.numerator - 2 ** (MANTISSA_BITS - 1):013x}".rstrip("0")
    return f"{sign}0x1{'.' + fraction if fraction else ''}p{e:+d}"


def shown(q, decimals):
    """The text of "  ##0.00" / "  ##0.0": the exact value rounded to the decimals, ties to
    even, the whole integer part, and a minus sign only where a non-zero digit is shown."""
    a = abs(q) * 10**decimals
    m, remainder = divmod(a.numerator, a.denominator)
    twice = 2 * remainder
    if twice > a.denominator or (twice == a.denominator and m % 2 == 1):
        m += 1
    digits = str(m).rjust(decimals + 1, "0")
    sign = "-" if q < 0 and m != 0 else ""
    return f"  {sign}{digits[:-decimals]}.{digits[-decimals:]}"


# The constants, each the double nearest its decimal.
PI_APPROX = read("3.1415926")
FULL_PI = read("3.141592653589793")  # only for the fault that uses it
SIN_22_5 = read("0.3826834")
COS_22_5 = read("0.9238795")
TWO = Fraction(2)  # the 16-bit integer 2, widened exactly
ONE = Fraction(1)

ELEMENTS = ["Cp", "Ls", "Lpi", "Cpi", "Lt", "Ct",
            "Cp_trap", "Lp_trap", "Cpi_trap", "Lpi_trap", "Ct_trap", "Lt_trap"]


def synthesis(z0, f0, fault=None):
    """Element synthesis, step by step; the values in the order they are written."""
    pi = FULL_PI if fault == "full pi" else PI_APPROX
    omega = mul(mul(read("2.0"), pi), f0)
    Cp = div(read("1000.0"), mul(omega, z0))
    Ls = div(z0, omega)
    Lpi = mul(mul(mul(TWO, SIN_22_5), COS_22_5), Ls)
    if fault == "Cpi = Cp x (SIN / COS)":
        Cpi = mul(Cp, div(SIN_22_5, COS_22_5))
    else:
        Cpi = div(mul(Cp, SIN_22_5), COS_22_5)
    if fault == "Lt = Ls x (SIN / COS)":
        Lt = mul(Ls, div(SIN_22_5, COS_22_5))
    else:
        Lt = div(mul(Ls, SIN_22_5), COS_22_5)
    Ct = mul(mul(mul(TWO, Cp), SIN_22_5), COS_22_5)
    Cp_trap = mul(read("0.75"), Cp)
    if fault == "Lp_trap = Ls x (1 / 3)":
        Lp_trap = mul(Ls, div(ONE, read("3.0")))
    else:
        Lp_trap = div(Ls, read("3.0"))
    Cpi_trap = mul(read("0.75"), Cpi)
    Lpi_trap = div(div(mul(Ls, COS_22_5), SIN_22_5), read("3.0"))
    Ct_trap = mul(read("0.75"), Ct)
    if fault == "Lt_trap = Ls / ((COS x SIN) x 6)":
        Lt_trap = div(Ls, mul(mul(COS_22_5, SIN_22_5), read("6.0")))
    else:
        Lt_trap = div(div(div(Ls, COS_22_5), SIN_22_5), read("6.0"))
    return [Cp, Ls, Lpi, Cpi, Lt, Ct, Cp_trap, Lp_trap, Cpi_trap, Lpi_trap, Ct_trap, Lt_trap]


def recovery(Ls, Cp, fault=None):
    """Parameter recovery, step by step: F0 and Z0."""
    pi = FULL_PI if fault == "full pi" else PI_APPROX
    if fault == "x = Ls x (Cp x 0.001)":
        x = mul(Ls, mul(Cp, read("0.001")))
    else:
        x = mul(mul(Ls, Cp), read("0.001"))
    r = sqrt(x)
    f0 = div(ONE, mul(mul(TWO, pi), r))
    if fault == "y = (Ls / Cp) x 1000":
        y = mul(div(Ls, Cp), read("1000.0"))
    else:
        y = div(mul(Ls, read("1000.0")), Cp)
    z0 = sqrt(y)
    return [f0, z0]


# Z0 and F0 as typed: the opening pair, common designs, small, large and negative values, and
# inputs whose results lie within a few units in the last place of a rounding half, so that a
# reordering moves a shown digit (found by stepping the input one double at a time).
SYNTHESIS_INPUTS = [
    (" 50.0", " 1.88"),
    ("75", "0.1"),
    ("10", "10"),
    ("12.5", "33.3"),
    ("300", "0.5"),
    ("100", "2.45"),
    ("-50", "1.88"),
    ("50", "-2.45"),
    ("-75", "-0.9"),
    ("0.001", "1000"),
    ("1e-6", "1e6"),
    ("1e6", "1e-6"),
    ("1e20", "1e-20"),
    ("14.8", "4.15"),                # Cpi_trap next to a half: full pi moves it
    ("14.953530330790267", "1.88"),  # Cpi next to 2.345
    ("66.87384034932117", "1.88"),   # Lt next to 2.345
    ("83.10015081815999", "1.88"),   # Lp_trap next to 2.345
    ("3.1322320428427903", "1.88"),  # Lt_trap next to 0.125
]

# Ls and Cp as typed.
RECOVERY_INPUTS = [
    (" 4.23", " 1.69"),
    ("  4.23", "  1.69"),
    ("1000", "1"),
    ("-4.23", "-1.69"),
    ("1e-3", "1e-3"),
    ("8.47", "0.85"),
    ("0.1", "100"),
    ("1e20", "1e-20"),
    ("4.233454225", "1.69"),       # Z0 next to 50.05
    ("7.03504375", "0.7"),          # Z0 next to 100.25
    ("959.2538423578127", "1.69"),  # F0 is 0.125 exactly: a true tie, shown as 0.12
    ("4.21823590874229", "1.69"),   # F0 next to 1.885
]

FAULTS = {
    "synthesis": ["Lt = Ls x (SIN / COS)", "Cpi = Cp x (SIN / COS)",
                  "Lt_trap = Ls / ((COS x SIN) x 6)", "Lp_trap = Ls x (1 / 3)", "full pi"],
    "recovery": ["x = Ls x (Cp x 0.001)", "y = (Ls / Cp) x 1000", "full pi"],
}


def check_faults():
    """Each fault must change an expected double; says on stderr what each changes."""
    for name, inputs, calculate, outputs in (
            ("synthesis", SYNTHESIS_INPUTS, synthesis, ELEMENTS),
            ("recovery", RECOVERY_INPUTS, recovery, ["F0", "Z0"])):
        for fault in FAULTS[name]:
            doubles = texts = 0
            for a, b in inputs:
                right = calculate(read(a), read(b))
                wrong = calculate(read(a), read(b), fault)
                for i, (r, w) in enumerate(zip(right, wrong)):
                    decimals = 1 if outputs[i] == "Z0" else 2
                    doubles += r != w
                    texts += shown(r, decimals) != shown(w, decimals)
            print(f"{name}, {fault}: changes {doubles} doubles and {texts} texts", file=sys.stderr)
            if doubles == 0:
                sys.exit(f"no input tells '{fault}' from {name}; add one")


def packed(items, opening, closing, width=100):
    """Lines of comma-separated items, as many to a line as fit in width."""
    lines, line = [], opening
    for i, item in enumerate(items):
        piece = item + ("," if i + 1 < len(items) else closing)
        if line.strip() and len(line) + 1 + len(piece) > width and line != opening:
            lines.append(line.rstrip())
            line = " " * len(opening)
        line += ("" if line.endswith(("{", " ")) else " ") + piece
    lines.append(line)
    return lines


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--into", type=Path, default=ROOT, help="the folder to write into as root")
    args = parser.parse_args()
    check_faults()
    out = [
        "// Written by tests/tools/make_exact_tables.py; remake it with the script rather than",
        "// editing it.",
        "// What both calculations must give, bit for bit. Each value was worked out with exact",
        "// rational arithmetic, every operation in the calculations' order rounded to the nearest",
        "// double (ties to even), and each text by rounding that exact value; see the script.",
        "#pragma once",
        "",
        "#include <array>",
        "",
        "namespace halvern::exact_tables {",
        "",
        "struct SynthesisRow {",
        "    const char* z0_text;",
        "    const char* f0_text;",
        "    double z0, f0; // as read from the texts",
        "    // Cp, Ls, Lpi, Cpi, Lt, Ct, Cp_trap, Lp_trap, Cpi_trap, Lpi_trap, Ct_trap, Lt_trap",
        "    std::array<double, 12> values;",
        "    std::array<const char*, 12> texts;",
        "};",
        "",
        "struct RecoveryRow {",
        "    const char* Ls_text;",
        "    const char* Cp_text;",
        "    double Ls, Cp; // as read from the texts",
        "    double f0, z0;",
        "    const char* f0_shown;",
        "    const char* z0_shown;",
        "};",
        "",
        "// clang-format off",
        "inline constexpr SynthesisRow synthesis[] = {",
    ]
    for z0_text, f0_text in SYNTHESIS_INPUTS:
        z0, f0 = read(z0_text), read(f0_text)
        values = synthesis(z0, f0)
        texts = f"{c_string(z0_text)}, {c_string(f0_text)}"
        out.append(f"    {{{texts}, {hexfloat(z0)}, {hexfloat(f0)},")
        out.append("     {" + ", ".join(hexfloat(v) for v in values[:4]) + ",")
        out.append("      " + ", ".join(hexfloat(v) for v in values[4:8]) + ",")
        out.append("      " + ", ".join(hexfloat(v) for v in values[8:]) + "},")
        out += packed([c_string(shown(v, 2)) for v in values], "     {", "}},")
    out += ["};", "", "inline constexpr RecoveryRow recovery[] = {"]
    for Ls_text, Cp_text in RECOVERY_INPUTS:
        Ls, Cp = read(Ls_text), read(Cp_text)
        f0, z0 = recovery(Ls, Cp)
        texts = f"{c_string(Ls_text)}, {c_string(Cp_text)}"
        out.append(f"    {{{texts}, {hexfloat(Ls)}, {hexfloat(Cp)},")
        out.append(f"     {hexfloat(f0)}, {hexfloat(z0)}, {c_string(shown(f0, 2))}, "
                   f"{c_string(shown(z0, 1))}}},")
    out += ["};", "// clang-format on", "", "} // namespace halvern::exact_tables", ""]
    (args.into / OUT).parent.mkdir(parents=True, exist_ok=True)
    (args.into / OUT).write_text("\n".join(out), encoding="utf-8")


if __name__ == "__main__":
    main()

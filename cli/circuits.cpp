/*
 * Writes one network as text in two forms: a SPICE netlist made by walking its ladder branch by
 * branch, and a table of S-parameters calculated from its ABCD matrix at each frequency. Both open
 * with the same title line and grow a single string. The netlist leaves the solving to the
 * simulator, whereas touchstone calculates here and can therefore fail, which its Result carries.
 * Both rely on a Design whose impedance, frequency and elements are already valid.
 */
#include "cli/circuits.h"

#include "cli/numbers.h"

#include <cmath>

namespace halvern::cli {
namespace {

// comment is the mark that opens a comment line, "*" for SPICE and "!" for Touchstone. In the
// netlist this line must come first, as SPICE takes a deck's first line for its title.
void append_title(std::string& out, std::string_view comment, calc::Network network,
                  const Design& design) {
    const calc::NetworkInfo& about = calc::info(network);
    out += comment;
    out += " Halvern ";
    out += about.name;
    out += " (";
    out += calc::element_list(network);
    out += "): ";
    for (const auto& [field, value] :
         {std::pair{calc::Field::z0, design.z0}, std::pair{calc::Field::f0, design.f0}}) {
        if (field != calc::Field::z0)
            out += ", ";
        out += calc::info(field).quantity;
        out += ' ';
        append_shortest(out, value);
        out += ' ';
        out += calc::info(field).unit;
    }
    out += '\n';
}

// "Cp1 p1 0 1.69...p": the element's field name and branch number, its nodes, its value.
void append_element(std::string& out, calc::Field field, std::size_t branch, std::string_view from,
                    std::string_view to, const Design& design) {
    const calc::FieldInfo& about = calc::info(field);
    // SPICE tells an element's kind from the first letter of its name, so the quantity must begin
    // with C or L. The two elements of a trap share a branch number and differ in quantity, which
    // keeps names unique.
    out += about.quantity;
    out += std::to_string(branch);
    out += ' ';
    out += from;
    out += ' ';
    out += to;
    out += ' ';
    append_shortest(out, design.elements[field]);
    // The unit's SI prefix, which SPICE reads as a suffix: "n" of nH, "p" of pF.
    out += about.unit.front();
    out += '\n';
}

// A node's name, "n1". (Not "n" + std::to_string(): GCC 12 warns wrongly of an overlap there.)
std::string numbered(std::string_view prefix, std::size_t n) {
    std::string name(prefix);
    name += std::to_string(n);
    return name;
}

} // namespace

std::string spice_netlist(calc::Network network, const Design& design) {
    std::string out;
    append_title(out, "*", network, design);
    out += "* Ports: a 2 V source behind Z0 and a Z0 load, so that S21 = V(p2), S11 = V(p1) - 1.\n";
    // A matched input halves the 2 V, so V(p1) is 1 and S11 is 0; an open input leaves all 2 V
    // there and S11 is 1.
    out += "V1 src 0 DC 0 AC 2\nR1 src p1 ";
    append_shortest(out, design.z0);
    out += '\n';

    const auto ladder = calc::info(network).ladder;
    // Counted beforehand because the last series inductor has to end at p2. A ladder needs at
    // least one, or nothing would join p2 to the network.
    std::size_t series_left = 0;
    for (const calc::Branch& branch : ladder)
        series_left += branch.kind == calc::Branch::Kind::series_inductor;
    std::string node = "p1";
    std::size_t inner = 0, traps = 0, number = 0;
    for (const calc::Branch& branch : ladder) {
        ++number;
        switch (branch.kind) {
        case calc::Branch::Kind::series_inductor: {
            // With three series inductors the count falls to 2, 1 and 0, which gives p1 to n1, n1
            // to n2 and n2 to p2. inner advances only when a new node is named.
            const std::string next = --series_left == 0 ? "p2" : numbered("n", ++inner);
            append_element(out, branch.inductor, number, node, next, design);
            node = next;
            break;
        }
        case calc::Branch::Kind::shunt_capacitor:
            // A shunt branch leaves node as it is, so one that follows the last series inductor
            // hangs on p2.
            append_element(out, branch.capacitor, number, node, "0", design);
            break;
        case calc::Branch::Kind::shunt_trap: {
            // The capacitor and inductor are in series to ground and need a node between them. Its
            // "t" prefix keeps it apart from the ladder's "n" nodes.
            const std::string middle = numbered("t", ++traps);
            append_element(out, branch.capacitor, number, node, middle, design);
            append_element(out, branch.inductor, number, middle, "0", design);
            break;
        }
        }
    }

    out += "R2 p2 0 ";
    append_shortest(out, design.z0);
    out += "\n.ac lin ";
    out += std::to_string(netlist_points);
    out += ' ';
    // The "g" suffix is SPICE's giga, so the GHz figures go in unscaled: an F0 of 2 runs from 0.2g
    // to 6g.
    append_shortest(out, 0.1 * design.f0);
    out += "g ";
    append_shortest(out, 3.0 * design.f0);
    // run has to precede the let lines, since the voltages they use exist only after the analysis.
    // quit ends ngspice instead of leaving it at its prompt.
    out += "g\n"
           ".control\n"
           "set numdgt=12\n"
           "set width=200\n"
           "set nobreak\n"
           "run\n"
           "let s11 = v(p1) - 1\n"
           "let s21 = v(p2)\n"
           "print real(s11) imag(s11) real(s21) imag(s21)\n"
           "quit\n"
           ".endc\n"
           ".end\n";
    return out;
}

std::string network_choices(std::string_view last_separator) {
    std::string choices;
    for (std::size_t i = 0; i < calc::networks.size(); ++i) {
        if (i > 0)
            choices += i + 1 == calc::networks.size() ? last_separator : ", ";
        choices += calc::networks[i].name;
    }
    return choices;
}

runtime::Result<std::string> touchstone(calc::Network network, const Design& design,
                                        const Sweep& sweep) {
    std::string out;
    // An estimate that spares regrowth; a longer text still fits.
    out.reserve(64 + sweep.points * 200);
    append_title(out, "!", network, design);
    out += "! S-parameters of the ideal elements, from their ABCD matrices.\n# GHZ S RI R ";
    append_shortest(out, design.z0);
    out += "\n! GHz ReS11 ImS11 ReS21 ImS21 ReS12 ImS12 ReS22 ImS22\n";
    const double span = sweep.to - sweep.from;
    // N points have N - 1 intervals. A single point would divide zero by zero, so it gets 1.0 and
    // falls on sweep.from.
    const double last = sweep.points > 1 ? static_cast<double>(sweep.points - 1) : 1.0;
    for (std::size_t i = 0; i < sweep.points; ++i) {
        // From 1 to 3 in 5 points gives 1, 1.5, 2, 2.5 and 3. The last is sweep.to itself, because
        // the sum could miss it by a rounding.
        const double ghz = i + 1 == sweep.points && sweep.points > 1
                               ? sweep.to
                               : sweep.from + span * (static_cast<double>(i) / last);
        const calc::SParameters s =
            calc::s_parameters(calc::abcd(network, design.elements, ghz), design.z0);
        append_shortest(out, ghz);
        // The order must match the column line above: a two-port Touchstone file puts S21 before
        // S12.
        for (const calc::Complex& value : {s.s11, s.s21, s.s12, s.s22}) {
            // At resonance an ideal trap is a short to ground with infinite admittance; this
            // catches infinity and NaN alike. Returning discards the lines built so far, so the
            // caller gets no partial file.
            if (!std::isfinite(value.real()) || !std::isfinite(value.imag()))
                return runtime::Error{runtime::ErrorKind::invalid_argument,
                                      "a trap resonates exactly at " + shortest(ghz) +
                                          " GHz, where the ideal network has no S-parameters; "
                                          "choose another --from, --to or --points.",
                                      {}};
            out += ' ';
            append_shortest(out, value.real());
            out += ' ';
            append_shortest(out, value.imag());
        }
        out += '\n';
    }
    return out;
}

} // namespace halvern::cli

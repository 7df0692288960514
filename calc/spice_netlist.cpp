/*
 * Writes a network as SPICE text: a subcircuit on its own, or the same subcircuit followed by an
 * ngspice test bench. spice_subcircuit walks the ladder from the first port to the second and
 * turns each branch into element lines, naming the nodes between them as it goes. spice_bench
 * appends a source, a load and an analysis to that text. Both write their values through
 * spice_value, which shifts the decimal point in the digits instead of multiplying, so no rounding
 * is added.
 */
#include "calc/spice_netlist.h"

#include <array>
#include <cstdlib>

namespace halvern::calc {
namespace {

// SPICE's scale suffixes from 1e-15 to 1e12, every third power of ten.
constexpr std::array<std::string_view, 10> suffixes{"f", "p", "n",   "u", "m",
                                                    "",  "k", "meg", "g", "t"};
// Entry i of suffixes stands for 10^(lowest_suffix + 3 i): p at 1 is -12, the empty one at 5 is 0.
// Mega is "meg" because SPICE ignores case and reads M as milli.
constexpr int lowest_suffix = -15;

// "Cp1 in ground 1.69...p": the element's field name and branch number, its nodes, its value.
void append_element(std::string& out, Field field, std::size_t branch, std::string_view from,
                    std::string_view to, const Design& design) {
    const FieldInfo& about = info(field);
    out += about.quantity;
    // SPICE takes an element's kind from the first letter of its name, and names must differ; the
    // branch number tells apart the two equal capacitors of a pi.
    out += std::to_string(branch);
    out += ' ';
    out += from;
    out += ' ';
    out += to;
    out += ' ';
    // The unit's SI prefix: nano of nH, pico of pF.
    out += spice_value(design.elements[field], about.unit.front() == 'n' ? -9 : -12);
    out += '\n';
}

// A node's name, "n1". (Not "n" + std::to_string(): GCC 12 warns wrongly of an overlap there.)
std::string numbered(std::string_view prefix, std::size_t n) {
    std::string name(prefix);
    name += std::to_string(n);
    return name;
}

} // namespace

std::string spice_value(double value, int exponent) {
    // The shortest digits, d.ddd and a power of ten, moved by whole places: exact.
    char buffer[40];
    // With no precision given, to_chars writes the fewest digits that read back as the same
    // double, at most 24 characters, so the buffer has room to spare.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, written.ptr);
    // Every finite value has an e in this format; inf and nan have none, so value must be finite.
    const std::size_t e = text.find('e');
    const int power = std::atoi(std::string(text.substr(e + 1)).c_str()) + exponent;
    // The power rounded down to a multiple of three. Integer division cuts towards zero, so
    // negative powers need the + 2: -14 gives -(16 / 3) * 3 = -15, and -12 stays -12.
    const int engineering = (power >= 0 ? power / 3 : -((-power + 2) / 3)) * 3;
    // Beyond the suffixes the number keeps a plain exponent, as in 1.5e-17.
    if (engineering < lowest_suffix ||
        engineering > lowest_suffix + 3 * static_cast<int>(suffixes.size() - 1)) {
        std::string out(text.substr(0, e + 1));
        out += std::to_string(power);
        return out;
    }
    std::string_view mantissa = text.substr(0, e);
    std::string out;
    if (mantissa.front() == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits(1, mantissa.front());
    if (mantissa.size() > 2)
        digits += mantissa.substr(2);
    const auto whole = static_cast<std::size_t>(power - engineering + 1); // 1 to 3 digits
    // Zeros fill up short digits: 2e-11 has the single digit 2 but needs two places before its
    // suffix, and becomes 20p.
    while (digits.size() < whole)
        digits += '0';
    out += digits.substr(0, whole);
    if (digits.size() > whole) {
        out += '.';
        out += digits.substr(whole);
    }
    out += suffixes[static_cast<std::size_t>((engineering - lowest_suffix) / 3)];
    return out;
}

std::string subcircuit_name(Network network) {
    std::string name = "halvern_";
    for (const char c : info(network).name)
        name += c == '-' ? '_' : c;
    return name;
}

std::string spice_subcircuit(Network network, const Design& design) {
    const NetworkInfo& about = info(network);
    const std::string name = subcircuit_name(network);
    std::string out = title_line("*", network, design);
    out += "* Ports: in, out, and ground, the node both are measured against. Values in full.\n"
           ".subckt ";
    out += name;
    out += ' ';
    out += subcircuit_ports;
    out += '\n';

    // Counted beforehand because the last series inductor has to end on the port out, while
    // earlier ones end on new inner nodes. Every ladder in the table has at least one.
    std::size_t series_left = 0;
    for (const Branch& branch : about.ladder)
        series_left += branch.kind == Branch::Kind::series_inductor;
    std::string node = "in";
    std::size_t inner = 0, traps = 0, number = 0;
    for (const Branch& branch : about.ladder) {
        ++number;
        switch (branch.kind) {
        case Branch::Kind::series_inductor: {
            // In pi6 the three inductors run from in to n1, n1 to n2 and n2 to out. Shunt branches
            // hang on the node reached so far and do not move it.
            const std::string next = --series_left == 0 ? "out" : numbered("n", ++inner);
            append_element(out, branch.inductor, number, node, next, design);
            node = next;
            break;
        }
        case Branch::Kind::shunt_capacitor:
            append_element(out, branch.capacitor, number, node, "ground", design);
            break;
        case Branch::Kind::shunt_trap: {
            const std::string middle = numbered("t", ++traps);
            append_element(out, branch.capacitor, number, node, middle, design);
            append_element(out, branch.inductor, number, middle, "ground", design);
            break;
        }
        }
    }
    out += ".ends ";
    out += name;
    out += '\n';
    return out;
}

std::string spice_bench(Network network, const Design& design, const FrequencyGrid& grid) {
    std::string out = spice_subcircuit(network, design);
    const std::string z0 = spice_value(design.z0, 0);
    // Nodes on the X line are matched by position, so they must follow the order of
    // subcircuit_ports; the 0 ties the subcircuit's ground to SPICE's global ground. With a
    // straight connection as the network, the two Z0 would halve the 2 V to 1 V, giving S11 = 0
    // and S21 = 1.
    out += "* Bench: a 2 V source behind Z0 and a Z0 load, so that S21 = V(halvern_out) and\n"
           "* S11 = V(halvern_in) - 1.\n"
           "Xhalvern_network halvern_in halvern_out 0 ";
    out += subcircuit_name(network);
    out +=
        "\nVhalvern_source halvern_source 0 DC 0 AC 2\nRhalvern_source halvern_source halvern_in ";
    out += z0;
    out += "\nRhalvern_load halvern_out 0 ";
    out += z0;
    out += "\n.ac lin ";
    out += std::to_string(grid.points);
    out += ' ';
    // The grid is in GHz, hence the exponent 9: 2.4 is written as 2.4g and 0.5 as 500meg.
    out += spice_value(grid.from, 9);
    out += ' ';
    out += spice_value(grid.to, 9);
    out += "\n.control\n"
           "set numdgt=12\n"
           "set width=200\n"
           "set nobreak\n"
           "run\n"
           "let s11 = v(halvern_in) - 1\n"
           "let s21 = v(halvern_out)\n"
           "print real(s11) imag(s11) real(s21) imag(s21)\n"
           "quit\n"
           ".endc\n"
           ".end\n";
    return out;
}

} // namespace halvern::calc

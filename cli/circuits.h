// A network between two ports of impedance Z0: as a SPICE netlist, and as a Touchstone file of
// its S-parameters.
#pragma once

#include "calc/fields.h"
#include "calc/two_port.h"
#include "runtime/error.h"

#include <cstddef>
#include <string>

namespace halvern::cli {

struct Design {
    double z0; // ohms, above zero
    double f0; // GHz, above zero
    calc::FieldValues elements;
};

// The AC analysis of the netlist: 0.1 F0 to 3 F0 in steps of 0.01 F0, so that F0 and 2 F0 are
// among its points (the 91st and the 191st).
inline constexpr std::size_t netlist_points = 291;

// Ports: a 2 V source behind Z0 and a Z0 load, so that V(p2) is S21 and V(p1) - 1 is S11. The
// analysis prints the real and imaginary parts of S11 and S21 at each frequency.
std::string spice_netlist(calc::Network network, const Design& design);

// The networks' names as a choice to be written in a sentence: "pi3, pi3-traps, pi6 or pi6-traps".
std::string network_choices(std::string_view last_separator = " or ");

struct Sweep {
    double from, to; // GHz
    std::size_t points;
};

// Touchstone 1.1 (.s2p), "# GHZ S RI R <Z0>": one line per frequency, S11 S21 S12 S22. Fails
// where a trap's resonance falls exactly on a frequency.
runtime::Result<std::string> touchstone(calc::Network network, const Design& design,
                                        const Sweep& sweep);

} // namespace halvern::cli

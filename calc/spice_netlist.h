// A network as a SPICE subcircuit that a user includes in a deck of their own, and a test bench
// for it that ngspice runs as it is.
#pragma once

#include "calc/exports.h"
#include "calc/two_port.h"

#include <string>
#include <string_view>

namespace halvern::calc {

// The ports, in order, of every subcircuit: in, out, and ground, the node both are measured against
// (not "gnd", which ngspice takes for its global node 0).
inline constexpr std::string_view subcircuit_ports = "in out ground";

// "halvern_pi3_traps": the subcircuit's name.
std::string subcircuit_name(Network network);

// ".subckt halvern_pi3 in out ground" then one line an element, named after its field and its
// branch ("Cp_trap1"), its value in full with a SPICE suffix ("1.2696...p"), then ".ends". Only
// what every SPICE reads: no analysis, no control block, no global node.
std::string spice_subcircuit(Network network, const Design& design);

// The subcircuit, then a bench whose every name begins with "halvern_": a 2 V source behind
// Z0 and a Z0 load, so that S21 = V(halvern_out) and S11 = V(halvern_in) - 1, an AC analysis
// over the grid and an ngspice control block that prints S11 and S21 with 12 digits.
std::string spice_bench(Network network, const Design& design, const FrequencyGrid& grid);

// value x 10^exponent as SPICE writes it, the digits in full: (4.2328443033737, -9) gives
// "4.2328443033737n", (0.0155, -12) "15.5f".
std::string spice_value(double value, int exponent);

} // namespace halvern::calc

// A network's S-parameters as a Touchstone 1.1 file (.s2p).
#pragma once

#include "calc/exports.h"
#include "calc/two_port.h"

#include <string>

namespace halvern::calc {

// "# GHZ S RI R <Z0>", one line a frequency of the grid: S11 S21 S12 S22 as real and imaginary
// parts, in full. Fails where an element's reactance leaves the double range.
runtime::Result<std::string> touchstone(Network network, const Design& design,
                                        const FrequencyGrid& grid);

} // namespace halvern::calc

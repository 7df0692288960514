// Numbers as the console program writes them: in full, or to a number of significant digits,
// and for csv without an exponent.
#pragma once

#include "calc/exports.h"

#include <string>

namespace halvern::cli {

using calc::append_shortest;
using calc::shortest;

// The shortest plain decimal that reads back to the same double: 100000, not 1e+05; 0.00001,
// not 1e-05. The window writes every value without an exponent, whatever its size.
void append_plain(std::string& out, double value);

// The value rounded to digits significant digits (1 to 17), as a plain decimal with its
// trailing zeros: 3 digits give 0.0155, 1.20 and 4230.
void append_significant(std::string& out, double value, int digits);

} // namespace halvern::cli

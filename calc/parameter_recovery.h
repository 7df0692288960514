// Parameter recovery: the 3rd-order pi worked backwards. From Ls (nH) and Cp (pF), the F0 (GHz)
// at which they resonate and the Z0 (ohms) that equals the reactance of each at F0.
#pragma once

#include "calc/fields.h"
#include "runtime/error.h"

namespace halvern::calc {

// 1 / (2 pi sqrt(Ls Cp)), with Ls Cp in ns^2. Fails when Ls and Cp have opposite signs, when
// their product is zero, or on overflow; the error has no context, which the caller gives.
runtime::Result<double> resonant_frequency(double Ls, double Cp);
// sqrt(Ls / Cp) in ohms. Fails on overflow, on a zero Cp and on opposite signs.
runtime::Result<double> realised_impedance(double Ls, double Cp);

// Reads Cp_txt and Ls_txt, writes f0_txt, reads Ls_txt and Cp_txt again, writes z0_txt. A failure
// after the first write leaves f0_txt with its new text, and its message says that F0 was
// calculated but Z0 was not.
runtime::Result<void> calculate_parameters(FieldStore& fields);

} // namespace halvern::calc

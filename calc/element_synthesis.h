// Element synthesis: from Z0 (ohms) and F0 (GHz), the lumped networks that act at F0 like a
// 90-degree line of impedance Z0: a 3rd-order pi (Cp, Ls, Cp), a 6th-order pi-T (Cpi, Lpi, Cpi
// then Lt, Ct, Lt), and a 2nd-harmonic trap for each kind of shunt capacitor.
#pragma once

#include "calc/fields.h"
#include "runtime/error.h"

namespace halvern::calc {

// The twelve element values (inductances in nH, capacitances in pF), exactly as the window's
// calculation computes them. Fails when Z0 x F0 is zero or a value leaves the double range; the
// error has no context, which the caller gives.
runtime::Result<FieldValues> circuit_elements(double z0, double f0);

// Reads f0_txt and z0_txt (twice), computes all twelve values, then writes them from Cp_txt to
// Lt_trap_txt. A failure comes before any write; z0_txt and f0_txt are never written.
runtime::Result<void> calculate_circuit_elements(FieldStore& fields);

} // namespace halvern::calc

// The program's two calculations, each started by one "Calculate" button: what each reads and
// gives, what runs, and the sentence that puts its failure in context. The window runs a
// calculation on its fields; the console program (and any front end without fields) computes
// the same values from numbers, with the same messages.
//
// calc/, the design: its vocabulary in tables that every front end reads, and its calculations
// (on runtime/ alone; no Qt, no exceptions). Adding a field or a network touches this folder:
//   fields.h             the fourteen fields: name, quantity, unit, display pattern, opening
//                        text; values by field (FieldValues); the field store the window gives
//   calculations.h       this table of the two calculations
//   element_synthesis.h  Z0 and F0 to the twelve element values ("which order are they
//                        written in": element_synthesis.cpp's write_order)
//   parameter_recovery.h Ls and Cp to F0 and Z0, and why F0 may stand when Z0 fails
//   two_port.h           the four networks (names, ladders), ABCD matrices and S-parameters
//   step.h               a failing step said in the designer's words; constants.h the 7-digit pi
#pragma once

#include "calc/element_synthesis.h"
#include "calc/fields.h"
#include "calc/parameter_recovery.h"
#include "runtime/error.h"

#include <array>
#include <span>
#include <string_view>

namespace halvern::calc {

enum class Calculation { parameters, circuit_elements };

struct CalculationInfo {
    Calculation calculation;
    std::array<Field, 2> inputs;    // what it reads, in the form's order
    std::span<const Field> results; // what it gives, in the order a report lists them
    // The window's calculation: reads the inputs' fields, computes, writes the results' fields.
    runtime::Result<void> (*run)(FieldStore& fields);
    // The same from the inputs' values, writing nothing; a failure is in not_calculated's context.
    runtime::Result<FieldValues> (*compute)(const FieldValues& inputs);
    // What a failure says when nothing was written, and when some results were (empty where no
    // result is written before all are computed).
    std::string_view not_calculated;
    std::string_view partly_calculated;
};

namespace detail {
inline constexpr Field recovered[] = {Field::f0, Field::z0};
runtime::Result<FieldValues> compute_parameters(const FieldValues& inputs);
runtime::Result<FieldValues> compute_circuit_elements(const FieldValues& inputs);
} // namespace detail

inline constexpr std::array<CalculationInfo, 2> calculations{{
    {Calculation::parameters,
     {Field::Ls, Field::Cp},
     detail::recovered,
     &calculate_parameters,
     &detail::compute_parameters,
     "Z0 and F0 were not calculated",
     "F0 was calculated, but Z0 was not"},
    {Calculation::circuit_elements,
     {Field::z0, Field::f0},
     element_fields,
     &calculate_circuit_elements,
     &detail::compute_circuit_elements,
     "The circuit elements were not calculated",
     {}},
}};

constexpr const CalculationInfo& info(Calculation calculation) {
    return calculations[static_cast<std::size_t>(calculation)];
}

// A text typed for one of the calculation's inputs as that input's number: on failure, the
// message that the window's calculation gives for that text.
runtime::Result<double> input_number(Calculation calculation, Field field, std::string_view text);

} // namespace halvern::calc

// The synthesised networks as two-ports: each a ladder of series inductors and shunt branches
// between two ports, its ABCD matrix at a frequency, and its S-parameters between ports of one
// reference impedance (Pozar, Microwave Engineering, 4th ed.: table 4.1 for the ABCD matrices of
// series and shunt elements, table 4.2 for S-parameters from ABCD).
#pragma once

#include "calc/element_synthesis.h"
#include "calc/fields.h"

#include <array>
#include <complex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace halvern::calc {

using Complex = std::complex<double>;

struct Abcd {
    Complex a{1.0}, b{0.0}, c{0.0}, d{1.0};
};

// first followed by second.
Abcd cascade(const Abcd& first, const Abcd& second);
// An impedance in series, an admittance to ground.
Abcd series(Complex impedance);
Abcd shunt(Complex admittance);

// Angular frequency in 1e9 rad/s from GHz. The elements obey the true pi; the program's 7-digit
// one only defines how their values were chosen.
double angular_frequency(double ghz);
// Ohms of nH, siemens of pF, at omega in 1e9 rad/s.
Complex inductor_impedance(double nH, double omega);
Complex capacitor_admittance(double pF, double omega);
// A capacitor in series with an inductor, to ground; infinite at its resonance.
Complex trap_admittance(double nH, double pF, double omega);

struct SParameters {
    Complex s11, s21, s12, s22;
};

enum class Network { pi3, pi3_traps, pi6, pi6_traps };

// One rung of a ladder, from the first port towards the second.
struct Branch {
    enum class Kind {
        series_inductor, // inductor
        shunt_capacitor, // capacitor to ground
        shunt_trap,      // capacitor, then inductor to ground
    } kind;
    Field capacitor = Field::z0; // z0: the branch has none
    Field inductor = Field::z0;
};

struct NetworkInfo {
    Network network;
    std::string_view name; // "pi3-traps", as the console program takes it
    std::span<const Branch> ladder;
};

namespace detail {
using K = Branch::Kind;
inline constexpr Branch pi3[] = {{K::shunt_capacitor, Field::Cp},
                                 {K::series_inductor, Field::z0, Field::Ls},
                                 {K::shunt_capacitor, Field::Cp}};
inline constexpr Branch pi3_traps[] = {{K::shunt_trap, Field::Cp_trap, Field::Lp_trap},
                                       {K::series_inductor, Field::z0, Field::Ls},
                                       {K::shunt_trap, Field::Cp_trap, Field::Lp_trap}};
inline constexpr Branch pi6[] = {
    {K::shunt_capacitor, Field::Cpi}, {K::series_inductor, Field::z0, Field::Lpi},
    {K::shunt_capacitor, Field::Cpi}, {K::series_inductor, Field::z0, Field::Lt},
    {K::shunt_capacitor, Field::Ct},  {K::series_inductor, Field::z0, Field::Lt}};
inline constexpr Branch pi6_traps[] = {
    {K::shunt_trap, Field::Cpi_trap, Field::Lpi_trap}, {K::series_inductor, Field::z0, Field::Lpi},
    {K::shunt_trap, Field::Cpi_trap, Field::Lpi_trap}, {K::series_inductor, Field::z0, Field::Lt},
    {K::shunt_trap, Field::Ct_trap, Field::Lt_trap},   {K::series_inductor, Field::z0, Field::Lt}};
} // namespace detail

// The 3rd-order pi and the 6th-order pi-T, each with its shunt capacitors or with each
// capacitor's 2nd-harmonic trap in its place.
inline constexpr std::array<NetworkInfo, 4> networks{{
    {Network::pi3, "pi3", detail::pi3},
    {Network::pi3_traps, "pi3-traps", detail::pi3_traps},
    {Network::pi6, "pi6", detail::pi6},
    {Network::pi6_traps, "pi6-traps", detail::pi6_traps},
}};

constexpr const NetworkInfo& info(Network network) {
    return networks[static_cast<std::size_t>(network)];
}

// Whether a shunt branch of the ladder is a trap, which notches the network at 2 F0.
constexpr bool has_traps(Network network) {
    for (const Branch& branch : info(network).ladder)
        if (branch.kind == Branch::Kind::shunt_trap)
            return true;
    return false;
}

// The ladder's elements from the first port on, "Cp, Ls, Cp"; a trap is "Cp_trap with Lp_trap".
std::string element_list(Network network);

// The whole ladder at a frequency in GHz, with the element values of synthesis.
Abcd abcd(Network network, const FieldValues& e, double ghz);

// The ladder's S-parameters between two ports of the real reference impedance z0 (ohms), at
// every frequency: at a trap's exact resonance, the limit (a short to ground). Nothing where a
// single element's reactance leaves the double range.
std::optional<SParameters> s_parameters(Network network, const FieldValues& e, double z0,
                                        double ghz);

} // namespace halvern::calc

#include "calc/two_port.h"

#include <numbers>
#include <stdexcept>

namespace halvern::calc {

static_assert(
    [] {
        for (std::size_t i = 0; i < networks.size(); ++i)
            if (static_cast<std::size_t>(networks[i].network) != i)
                return false;
        return true;
    }(),
    "the network table is in the order of the enumeration");

Abcd cascade(const Abcd& first, const Abcd& second) {
    return {first.a * second.a + first.b * second.c, first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c, first.c * second.b + first.d * second.d};
}

Abcd series(Complex impedance) {
    return {1.0, impedance, 0.0, 1.0};
}

Abcd shunt(Complex admittance) {
    return {1.0, 0.0, admittance, 1.0};
}

double angular_frequency(double ghz) {
    return 2.0 * std::numbers::pi * ghz;
}

Complex inductor_impedance(double nH, double omega) {
    return {0.0, omega * nH};
}

Complex capacitor_admittance(double pF, double omega) {
    return {0.0, omega * pF * 1e-3};
}

Complex trap_admittance(double nH, double pF, double omega) {
    // j omega C / (1 - omega^2 L C): finite at omega = 0, where 1 / (j omega C) is not.
    const double susceptance = omega * pF * 1e-3;
    return {0.0, susceptance / (1.0 - omega * nH * susceptance)};
}

SParameters s_parameters(const Abcd& m, double z0) {
    const Complex b = m.b / z0;
    const Complex c = m.c * z0;
    const Complex denominator = m.a + b + c + m.d;
    return {(m.a + b - c - m.d) / denominator, 2.0 / denominator,
            2.0 * (m.a * m.d - m.b * m.c) / denominator, (-m.a + b - c + m.d) / denominator};
}

double element_value(const CircuitElements& e, Field field) {
    switch (field) {
    case Field::Ls:
        return e.Ls;
    case Field::Cp:
        return e.Cp;
    case Field::Cp_trap:
        return e.Cp_trap;
    case Field::Lp_trap:
        return e.Lp_trap;
    case Field::Lpi:
        return e.Lpi;
    case Field::Cpi:
        return e.Cpi;
    case Field::Lt:
        return e.Lt;
    case Field::Ct:
        return e.Ct;
    case Field::Cpi_trap:
        return e.Cpi_trap;
    case Field::Lpi_trap:
        return e.Lpi_trap;
    case Field::Ct_trap:
        return e.Ct_trap;
    case Field::Lt_trap:
        return e.Lt_trap;
    case Field::z0:
    case Field::f0:
        break;
    }
    throw std::logic_error("Z0 and F0 are not element values");
}

Abcd abcd(Network network, const CircuitElements& e, double ghz) {
    const double omega = angular_frequency(ghz);
    Abcd m;
    for (const Branch& branch : info(network).ladder) {
        switch (branch.kind) {
        case Branch::Kind::series_inductor:
            m = cascade(m, series(inductor_impedance(element_value(e, branch.inductor), omega)));
            break;
        case Branch::Kind::shunt_capacitor:
            m = cascade(m, shunt(capacitor_admittance(element_value(e, branch.capacitor), omega)));
            break;
        case Branch::Kind::shunt_trap:
            m = cascade(m, shunt(trap_admittance(element_value(e, branch.inductor),
                                                 element_value(e, branch.capacitor), omega)));
            break;
        }
    }
    return m;
}

} // namespace halvern::calc

#include "calc/two_port.h"

#include <numbers>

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

std::string element_list(Network network) {
    std::string list;
    for (const Branch& branch : info(network).ladder) {
        if (!list.empty())
            list += ", ";
        switch (branch.kind) {
        case Branch::Kind::series_inductor:
            list += info(branch.inductor).quantity;
            break;
        case Branch::Kind::shunt_capacitor:
            list += info(branch.capacitor).quantity;
            break;
        case Branch::Kind::shunt_trap:
            list += info(branch.capacitor).quantity;
            list += " with ";
            list += info(branch.inductor).quantity;
            break;
        }
    }
    return list;
}

Abcd abcd(Network network, const FieldValues& e, double ghz) {
    const double omega = angular_frequency(ghz);
    Abcd m;
    for (const Branch& branch : info(network).ladder) {
        switch (branch.kind) {
        case Branch::Kind::series_inductor:
            m = cascade(m, series(inductor_impedance(e[branch.inductor], omega)));
            break;
        case Branch::Kind::shunt_capacitor:
            m = cascade(m, shunt(capacitor_admittance(e[branch.capacitor], omega)));
            break;
        case Branch::Kind::shunt_trap:
            m = cascade(m, shunt(trap_admittance(e[branch.inductor], e[branch.capacitor], omega)));
            break;
        }
    }
    return m;
}

} // namespace halvern::calc

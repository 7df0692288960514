#include "calc/two_port.h"

#include <algorithm>
#include <cmath>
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

namespace {

// The ladder's matrix as m x 2^scale / t. A trap's shunt matrix [[1, 0], [Y, 1]] with
// Y = j omega C / (1 - x), x = omega^2 L C, is [[1 - x, 0], [j omega C, 1 - x]] / (1 - x): its
// entries stay finite at resonance, where t becomes zero. m and t are kept near 1 by powers of
// two, which round nothing, so that no product of the cascade overflows.
struct ScaledAbcd {
    Abcd m;
    double t = 1.0;
    int scale = 0;
};

void normalise(ScaledAbcd& s) {
    double largest = 0.0;
    for (const Complex& entry : {s.m.a, s.m.b, s.m.c, s.m.d})
        largest = std::max({largest, std::abs(entry.real()), std::abs(entry.imag())});
    if (largest > 0.0 && std::isfinite(largest)) {
        const int exponent = std::ilogb(largest);
        for (Complex* entry : {&s.m.a, &s.m.b, &s.m.c, &s.m.d})
            *entry = {std::ldexp(entry->real(), -exponent), std::ldexp(entry->imag(), -exponent)};
        s.scale += exponent;
    }
    if (s.t != 0.0 && std::isfinite(s.t)) {
        const int exponent = std::ilogb(s.t);
        s.t = std::ldexp(s.t, -exponent);
        s.scale -= exponent;
    }
}

// n / d by Smith's method, written out so that every build rounds it alike: the C++ libraries'
// complex divisions (libstdc++'s here, libc++'s in the WebAssembly build) differ in the last bit,
// and the page's files must be the console program's to the byte.
Complex divided(Complex n, Complex d) {
    if (std::abs(d.real()) >= std::abs(d.imag())) {
        const double ratio = d.imag() / d.real();
        const double scale = d.real() + d.imag() * ratio;
        return {(n.real() + n.imag() * ratio) / scale, (n.imag() - n.real() * ratio) / scale};
    }
    const double ratio = d.real() / d.imag();
    const double scale = d.real() * ratio + d.imag();
    return {(n.real() * ratio + n.imag()) / scale, (n.imag() * ratio - n.real()) / scale};
}

bool finite(Complex value) {
    return std::isfinite(value.real()) && std::isfinite(value.imag());
}

std::optional<ScaledAbcd> scaled_abcd(Network network, const FieldValues& e, double ghz) {
    const double omega = angular_frequency(ghz);
    ScaledAbcd s;
    for (const Branch& branch : info(network).ladder) {
        Abcd next;
        switch (branch.kind) {
        case Branch::Kind::series_inductor:
            next = series(inductor_impedance(e[branch.inductor], omega));
            if (!finite(next.b))
                return std::nullopt;
            break;
        case Branch::Kind::shunt_capacitor:
            next = shunt(capacitor_admittance(e[branch.capacitor], omega));
            if (!finite(next.c))
                return std::nullopt;
            break;
        case Branch::Kind::shunt_trap: {
            const double reactance = omega * e[branch.inductor];
            const double susceptance = omega * e[branch.capacitor] * 1e-3;
            // 1 - x rounded once: near resonance it is all that is left of x.
            const double detuning = std::fma(-reactance, susceptance, 1.0);
            if (!std::isfinite(reactance) || !std::isfinite(susceptance) ||
                !std::isfinite(detuning))
                return std::nullopt;
            next = {detuning, 0.0, Complex{0.0, susceptance}, detuning};
            s.t *= detuning;
            break;
        }
        }
        s.m = cascade(s.m, next);
        normalise(s);
    }
    return s;
}

} // namespace

std::optional<SParameters> s_parameters(Network network, const FieldValues& e, double z0,
                                        double ghz) {
    const std::optional<ScaledAbcd> s = scaled_abcd(network, e, ghz);
    if (!s)
        return std::nullopt;
    const Abcd& m = s->m;
    const Complex b = m.b / z0;
    const Complex c = m.c * z0;
    const Complex denominator = m.a + b + c + m.d;
    // A ladder of two-terminal elements is reciprocal, AD - BC = 1 exactly; computed, that
    // difference cancels huge terms near a trap's short. So S12 is S21, by construction.
    const Complex quotient = divided(2.0 * s->t, denominator);
    const Complex s21{std::ldexp(quotient.real(), -s->scale),
                      std::ldexp(quotient.imag(), -s->scale)};
    const SParameters result{divided(m.a + b - c - m.d, denominator), s21, s21,
                             divided(-m.a + b - c + m.d, denominator)};
    if (!finite(result.s11) || !finite(result.s21) || !finite(result.s22))
        return std::nullopt;
    return result;
}

} // namespace halvern::calc

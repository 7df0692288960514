// Checks the synthesised networks against circuit theory rather than against the formulas
// that produced them: at F0 each network must have the ABCD matrix of an ideal 90-degree line
// of impedance Z0, [[0, jZ0], [j/Z0, 0]] (Pozar, Microwave Engineering, 4th ed., table 4.1 for
// the cascade of series and shunt elements), and each trap must resonate at 2 F0 while matching
// the susceptance of the capacitor it replaces. The program's pi, sin 22.5 and cos 22.5 are
// 7-digit values, so agreement is to about 1e-6, not to machine precision.
#include "calc/element_synthesis.h"
#include "calc/exports.h"
#include "calc/parameter_recovery.h"
#include "calc/two_port.h"
#include "runtime/display_pattern.h"
#include "tests/results.h"
#include "tests/support/recording_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace {

using halvern::calc::abcd;
using halvern::calc::Abcd;
using halvern::calc::angular_frequency;
using halvern::calc::capacitor_admittance;
using halvern::calc::circuit_elements;
using halvern::calc::Complex;
using halvern::calc::Field;
using halvern::calc::FieldValues;
using halvern::calc::Network;
using halvern::calc::trap_admittance;
using halvern::test_support::succeeded;
using halvern::test_support::value_of;

constexpr Complex j{0.0, 1.0};
constexpr double tolerance = 1e-6;

void expect_quarter_wave_line(const Abcd& m, double z0, const std::string& what) {
    EXPECT_LT(std::abs(m.a), tolerance) << what;
    EXPECT_LT(std::abs(m.d), tolerance) << what;
    EXPECT_LT(std::abs(m.b / (j * z0) - 1.0), tolerance) << what;
    EXPECT_LT(std::abs(m.c * z0 / j - 1.0), tolerance) << what;
}

// A series L-C branch to ground: its resonance in GHz.
double series_resonance(double nH, double pF) {
    return 1.0 / (2.0 * std::numbers::pi * std::sqrt(nH * pF * 1e-3));
}

struct Design {
    double z0;
    double f0;
};
const Design designs[] = {{1.0, 0.001},  {50.0, 1.88}, {75.0, 0.1},    {25.0, 10.0},
                          {100.0, 2.45}, {300.0, 0.5}, {500.0, 100.0}, {12.5, 33.3}};

TEST(network_physics, every_network_acts_as_a_quarter_wave_line_at_f0) {
    for (const auto& [z0, f0] : designs) {
        const FieldValues e = value_of(circuit_elements(z0, f0));
        const std::string what = "Z0 " + std::to_string(z0) + ", F0 " + std::to_string(f0);
        // A trap stands in for its capacitor at F0, so the trap networks are quarter-wave too.
        for (const auto& network : halvern::calc::networks)
            expect_quarter_wave_line(abcd(network.network, e, f0), z0,
                                     std::string(network.name) + ", " + what);
    }
}

TEST(network_physics, a_ladder_is_the_cascade_of_its_branches_in_order) {
    // Cpi, Lpi, Cpi, Lt, Ct, Lt written out, against the ladder that the table describes.
    const FieldValues e = value_of(circuit_elements(50.0, 1.88));
    const double w = angular_frequency(2.3);
    using halvern::calc::cascade;
    using halvern::calc::inductor_impedance;
    using halvern::calc::series;
    using halvern::calc::shunt;
    Abcd m;
    for (const Abcd& branch :
         {shunt(capacitor_admittance(e[Field::Cpi], w)),
          series(inductor_impedance(e[Field::Lpi], w)),
          shunt(capacitor_admittance(e[Field::Cpi], w)),
          series(inductor_impedance(e[Field::Lt], w)), shunt(capacitor_admittance(e[Field::Ct], w)),
          series(inductor_impedance(e[Field::Lt], w))})
        m = cascade(m, branch);
    const Abcd table = abcd(Network::pi6, e, 2.3);
    for (const auto& [got, expected] : {std::pair{table.a, m.a}, std::pair{table.b, m.b},
                                        std::pair{table.c, m.c}, std::pair{table.d, m.d}})
        EXPECT_LT(std::abs(got - expected), 1e-12 * (1.0 + std::abs(expected)));
}

TEST(network_physics, each_trap_resonates_at_twice_f0_and_stands_in_for_its_capacitor) {
    for (const auto& [z0, f0] : designs) {
        const FieldValues e = value_of(circuit_elements(z0, f0));
        const double w = angular_frequency(f0);
        struct Trap {
            const char* name;
            double L, C, replaced;
        };
        const Trap traps[] = {{"Cp trap", e[Field::Lp_trap], e[Field::Cp_trap], e[Field::Cp]},
                              {"Cpi trap", e[Field::Lpi_trap], e[Field::Cpi_trap], e[Field::Cpi]},
                              {"Ct trap", e[Field::Lt_trap], e[Field::Ct_trap], e[Field::Ct]}};
        for (const auto& [name, L, C, replaced] : traps) {
            EXPECT_NEAR(series_resonance(L, C) / (2.0 * f0), 1.0, tolerance)
                << name << ", F0 " << f0;
            EXPECT_LT(std::abs(trap_admittance(L, C, w) / capacitor_admittance(replaced, w) - 1.0),
                      tolerance)
                << name << ", Z0 " << z0 << ", F0 " << f0;
        }
    }
}

TEST(network_physics, recovery_from_the_written_texts_returns_z0_and_f0_to_their_precision) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> decade(-2.0, 3.0);
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        const double z0 = std::pow(10.0, decade(random));       // 0.01 to 1000 ohms
        const double f0 = std::pow(10.0, decade(random) - 1.0); // 1 MHz to 100 GHz
        halvern::test_support::RecordingStore store;
        store.record(false);
        store.type(Field::z0, value_of(halvern::runtime::format(z0, halvern::calc::one_decimal)));
        store.type(Field::f0, value_of(halvern::runtime::format(f0, halvern::calc::two_decimals)));
        const double z0_typed = std::stod(store[Field::z0]);
        const double f0_typed = std::stod(store[Field::f0]);
        if (z0_typed == 0.0 || f0_typed == 0.0)
            continue;
        ASSERT_TRUE(succeeded(halvern::calc::calculate_circuit_elements(store)));
        const double Ls = std::stod(store[Field::Ls]);
        const double Cp = std::stod(store[Field::Cp]);
        if (Ls < 0.1 || Cp < 0.1)
            continue; // two decimals say too little about such small elements
        ASSERT_TRUE(succeeded(halvern::calc::calculate_parameters(store)));

        // Each written element is within 0.005 of its value; F0 and Z0 move by half the sum
        // (or difference) of the relative errors, then are shown to 0.005 and 0.05.
        const double spread = 0.5 * (0.005 / Ls + 0.005 / Cp) * 1.01 + 1e-9;
        EXPECT_NEAR(std::stod(store[Field::f0]), f0_typed, f0_typed * spread + 0.005)
            << "Z0 " << z0_typed << ", F0 " << f0_typed;
        EXPECT_NEAR(std::stod(store[Field::z0]), z0_typed, z0_typed * spread + 0.05)
            << "Z0 " << z0_typed << ", F0 " << f0_typed;
        ++checked;
    }
    EXPECT_GT(checked, 1000); // the draw covers enough usable designs
}

// Each network at every point of its default grid, 2 F0 among them, for designs over six
// decades: reciprocal to the bit and lossless to rounding. Near a trap's short the ABCD terms
// are huge; no S-parameter may be made of their cancellation.
TEST(network_physics, s_parameters_are_reciprocal_and_lossless_at_every_frequency) {
    std::mt19937_64 random(20261226);
    std::uniform_real_distribution<double> decade(-3.0, 3.0);
    for (int i = 0; i < 200; ++i) {
        const double z0 = 50.0 * std::pow(10.0, decade(random) / 3.0);
        const double f0 = std::pow(10.0, decade(random));
        const FieldValues e = value_of(circuit_elements(z0, f0));
        const halvern::calc::FrequencyGrid grid = halvern::calc::default_grid(f0);
        for (const auto& network : halvern::calc::networks)
            for (std::size_t k = 0; k < grid.points; ++k) {
                const double ghz = halvern::calc::frequency_at(grid, k);
                const auto s = halvern::calc::s_parameters(network.network, e, z0, ghz);
                ASSERT_TRUE(s) << network.name << " at " << ghz << " GHz";
                const std::string what = std::string(network.name) + ", Z0 " + std::to_string(z0) +
                                         ", F0 " + std::to_string(f0) + ", at " +
                                         std::to_string(ghz) + " GHz";
                EXPECT_EQ(s->s12, s->s21) << what;
                EXPECT_NEAR(std::norm(s->s11) + std::norm(s->s21), 1.0, 1e-13) << what;
                EXPECT_NEAR(std::norm(s->s22) + std::norm(s->s12), 1.0, 1e-13) << what;
                // Unitary: the columns are orthogonal too, which ties S22's phase to S11's.
                EXPECT_LT(std::abs(s->s11 * std::conj(s->s12) + s->s21 * std::conj(s->s22)), 1e-13)
                    << what;
            }
    }
}

TEST(network_physics, a_trap_at_its_exact_resonance_is_a_short_to_ground) {
    // omega = 1 (1e9 rad/s): 1 nH with 1000 pF resonates there, and 1 - x is exactly zero.
    const double ghz = 1.0 / (2.0 * std::numbers::pi);
    ASSERT_EQ(angular_frequency(ghz), 1.0);
    FieldValues e = value_of(circuit_elements(50.0, 1.0));
    e[Field::Lp_trap] = 1.0;
    e[Field::Cp_trap] = 1000.0;
    const auto s = halvern::calc::s_parameters(Network::pi3_traps, e, 50.0, ghz);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->s21, Complex(0.0));
    EXPECT_EQ(s->s12, Complex(0.0));
    EXPECT_NEAR(std::abs(s->s11 + 1.0), 0.0, 1e-15);
    EXPECT_NEAR(std::abs(s->s22 + 1.0), 0.0, 1e-15);
    // The ideal matrix itself is infinite there.
    const Abcd m = abcd(Network::pi3_traps, e, ghz);
    EXPECT_FALSE(std::isfinite(std::abs(m.c)));
}

TEST(network_physics, only_a_reactance_beyond_the_double_range_has_no_s_parameters) {
    const FieldValues e = value_of(circuit_elements(50.0, 1.88));
    // Far beyond every element's range the cascade's terms overflow, but not its S-parameters:
    // a lowpass that reflects all.
    for (const double ghz : {1e300, 1e301}) {
        const auto s = halvern::calc::s_parameters(Network::pi3, e, 50.0, ghz);
        ASSERT_TRUE(s) << ghz;
        EXPECT_NEAR(std::abs(s->s11 + 1.0), 0.0, 1e-15) << ghz;
        EXPECT_EQ(std::abs(s->s21), 0.0) << ghz;
    }
    // omega x Ls itself is beyond a double here.
    EXPECT_FALSE(halvern::calc::s_parameters(Network::pi3, e, 50.0, 1e308));
}

} // namespace

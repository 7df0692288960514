// Both networks, built from the texts that the window writes, in an independent circuit
// simulator (ngspice, batch mode): at F0 each must pass a Z0 port to a Z0 port like a 90-degree
// line, with its shunt capacitors and with each capacitor's trap in its place, and each trap
// must be a series resonance at 2 F0. Ports: a 1 V source behind Z0 ohms, and a Z0-ohm load;
// then S21 = 2 V(out) / V(source) and S11 = 2 V(in) / V(source) - 1.
//
// The texts hold two decimals, so each element is off by up to 0.005 nH or pF. The allowance
// for each check is derived from the simulator itself: each quantity in turn is moved by
// +-0.005, and the largest change it makes to the checked figure is added up over the
// quantities (the first-order bound of all of them off at once), with a tenth more for the
// second order and a floor for the 7-digit pi, sine and cosine the values were made with.
// ngspice substitutes a default for a value it cannot read and only warns, so any warning or
// error in its output fails the test.
#include "calc/fields.h"
#include "ui/main_window.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using halvern::calc::Field;

const QString ngspice = QStringLiteral(HALVERN_NGSPICE);
constexpr double half_unit = 0.005; // of the two decimals shown, in nH or pF
constexpr double second_order = 1.1;

struct Design {
    const char* z0; // ohms
    const char* f0; // GHz
};
const Design designs[] = {{"50", "1.88"}, {"75", "0.1"}, {"10", "10"}};

// The twelve element texts that the window wrote.
using Texts = std::map<Field, QString>;

struct Element {
    char kind; // 'L' (nH) or 'C' (pF)
    Field value;
    const char* from;
    const char* to; // "0" is ground
};
using Network = std::vector<Element>;

// A shunt capacitor, and the trap (a series capacitor and inductor) that can take its place.
struct Shunt {
    Field capacitor, trap_capacitor, trap_inductor;
};
constexpr Shunt Cp{Field::Cp, Field::Cp_trap, Field::Lp_trap};
constexpr Shunt Cpi{Field::Cpi, Field::Cpi_trap, Field::Lpi_trap};
constexpr Shunt Ct{Field::Ct, Field::Ct_trap, Field::Lt_trap};

void add(Network& network, const Shunt& shunt, bool trap, const char* node, const char* midpoint) {
    if (trap) {
        network.push_back({'C', shunt.trap_capacitor, node, midpoint});
        network.push_back({'L', shunt.trap_inductor, midpoint, "0"});
    } else {
        network.push_back({'C', shunt.capacitor, node, "0"});
    }
}

// Cp, Ls, Cp.
Network third_order(bool traps) {
    Network network;
    add(network, Cp, traps, "in", "t1");
    network.push_back({'L', Field::Ls, "in", "out"});
    add(network, Cp, traps, "out", "t2");
    return network;
}

// Cpi, Lpi, Cpi, then Lt, Ct, Lt.
Network sixth_order(bool traps) {
    Network network;
    add(network, Cpi, traps, "in", "t1");
    network.push_back({'L', Field::Lpi, "in", "n1"});
    add(network, Cpi, traps, "n1", "t2");
    network.push_back({'L', Field::Lt, "n1", "n2"});
    add(network, Ct, traps, "n2", "t3");
    network.push_back({'L', Field::Lt, "n2", "out"});
    return network;
}

// One quantity moved off its text.
struct Nudge {
    Field field;
    double by;
};

// The element lines: values as the window wrote them, or a nudged one as a number.
QString elements(const Network& network, const Texts& texts, std::optional<Nudge> nudge) {
    QString lines;
    int n = 0;
    for (const Element& e : network) {
        QString value = texts.at(e.value).trimmed();
        if (nudge && nudge->field == e.value)
            value = QString::number(value.toDouble() + nudge->by, 'g', 17);
        lines += QStringLiteral("%1%2 %3 %4 %5%6\n")
                     .arg(QChar(e.kind))
                     .arg(++n)
                     .arg(QLatin1String(e.from), QLatin1String(e.to), value,
                          QLatin1String(e.kind == 'L' ? "n" : "p"));
    }
    return lines;
}

// Runs ngspice in batch mode; the "name = value" lines that its control block printed.
std::map<QString, double> simulate(const QString& netlist, const std::string& what) {
    if (!QFileInfo(ngspice).isExecutable()) {
        ADD_FAILURE() << "ngspice is not installed (" << ngspice.toStdString()
                      << "); scripts/install-deps installs it";
        return {};
    }
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("network.cir")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(netlist.toUtf8()) < 0) {
        ADD_FAILURE() << "cannot write the netlist for " << what;
        return {};
    }
    file.close();

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Numbers in and out with a point, whatever the user's locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    run.setProcessEnvironment(environment);
    // -n: no user's or local start-up file, so that the circuit is all there is.
    run.start(ngspice, {QStringLiteral("-b"), QStringLiteral("-n"), file.fileName()});
    const bool finished = run.waitForFinished(30'000);
    const QString output = QString::fromLocal8Bit(run.readAll());
    const std::string context =
        what + "\nnetlist:\n" + netlist.toStdString() + "ngspice said:\n" + output.toStdString();
    if (!finished || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        ADD_FAILURE() << "ngspice failed: " << context;
        return {};
    }
    static const QRegularExpression alarm(QStringLiteral("warning|error|substitut"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (output.contains(alarm)) {
        ADD_FAILURE() << "ngspice warned: " << context;
        return {};
    }
    static const QRegularExpression result(QStringLiteral("^(\\S+)\\s*=\\s*(\\S+)$"),
                                           QRegularExpression::MultilineOption);
    std::map<QString, double> values;
    for (auto it = result.globalMatch(output); it.hasNext();) {
        const auto match = it.next();
        bool ok = false;
        const double value = match.captured(2).toDouble(&ok);
        if (ok)
            values[match.captured(1)] = value;
    }
    return values;
}

// QString reads with a point whatever the locale, which QApplication has set from the user's.
double hertz(const Design& design) {
    return QString::fromLatin1(design.f0).toDouble() * 1e9;
}

struct Ports {
    std::complex<double> s11, s21;
};

Ports at_f0(const Design& d, const Network& network, const Texts& texts, std::optional<Nudge> nudge,
            const std::string& what) {
    const QString f = QString::number(hertz(d), 'g', 17);
    const QString netlist = QStringLiteral("* %1\n"
                                           "V1 src 0 DC 0 AC 1\n"
                                           "R1 src in %2\n"
                                           "%3"
                                           "R2 out 0 %2\n"
                                           ".control\n"
                                           "set numdgt=15\n"
                                           "ac lin 1 %4 %4\n"
                                           "let s11 = 2*v(in) - 1\n"
                                           "let s21 = 2*v(out)\n"
                                           "print real(s11) imag(s11) real(s21) imag(s21)\n"
                                           "quit 0\n"
                                           ".endc\n"
                                           ".end\n")
                                .arg(QString::fromStdString(what), QLatin1String(d.z0),
                                     elements(network, texts, nudge), f);
    auto v = simulate(netlist, what);
    return {{v[QStringLiteral("real(s11)")], v[QStringLiteral("imag(s11)")]},
            {v[QStringLiteral("real(s21)")], v[QStringLiteral("imag(s21)")]}};
}

// Where the trap's series resonance lies: the current through it from a Z0 source turns from
// leading to lagging, its imaginary part crossing zero.
double trap_resonance(const Design& d, const Shunt& shunt, const Texts& texts,
                      std::optional<Nudge> nudge, const std::string& what) {
    Network trap;
    add(trap, shunt, true, "t", "m");
    const QString netlist =
        QStringLiteral("* %1\n"
                       "V1 src 0 DC 0 AC 1\n"
                       "R1 src t %2\n"
                       "%3"
                       ".control\n"
                       "set numdgt=15\n"
                       "ac lin 2001 %4 %5\n"
                       "let reactive = imag(v(src) - v(t))\n"
                       "meas ac fres when reactive=0\n"
                       "print fres\n"
                       "quit 0\n"
                       ".endc\n"
                       ".end\n")
            .arg(QString::fromStdString(what), QLatin1String(d.z0), elements(trap, texts, nudge),
                 QString::number(1.5 * hertz(d), 'g', 17),
                 QString::number(2.5 * hertz(d), 'g', 17));
    return simulate(netlist, what)[QStringLiteral("fres")];
}

// The largest change that moving each quantity by half a unit makes to a figure, added up.
template <class Figure>
double allowance(const std::set<Field>& quantities, Figure figure) {
    const auto base = figure(std::nullopt);
    double sum = 0;
    for (const Field field : quantities) {
        double largest = 0;
        for (const double by : {half_unit, -half_unit})
            largest = std::max(largest, std::abs(figure(Nudge{field, by}) - base));
        sum += largest;
    }
    return second_order * sum;
}

std::set<Field> quantities_of(const Network& network) {
    std::set<Field> fields;
    for (const Element& e : network)
        fields.insert(e.value);
    return fields;
}

// Types Z0 and F0 into the real window, clicks its circuit-elements button and reads the texts.
Texts texts_from_window(const Design& design) {
    QStringList errors;
    halvern::ui::MainWindow window([&](QWidget*, const QString& message) { errors << message; });
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const auto& [field, text] :
         {std::pair{Field::z0, design.z0}, std::pair{Field::f0, design.f0}}) {
        QLineEdit* edit = window.field(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QLatin1String(text));
    }
    QTest::mouseClick(window.button(halvern::ui::form::Calculation::circuit_elements),
                      Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    Texts texts;
    for (const auto& info : halvern::calc::field_table)
        if (info.field != Field::z0 && info.field != Field::f0)
            texts[info.field] = window.field(info.field)->text();
    return texts;
}

std::string named(const Design& d, const char* network) {
    return std::string(network) + ", Z0 " + d.z0 + " ohms, F0 " + d.f0 + " GHz";
}

TEST(ngspice, both_networks_pass_z0_to_z0_with_a_quarter_turn_at_f0_with_capacitors_or_traps) {
    for (const Design& d : designs) {
        const Texts texts = texts_from_window(d);
        const struct {
            const char* name;
            Network network;
        } networks[] = {{"3rd-order pi", third_order(false)},
                        {"3rd-order pi with traps", third_order(true)},
                        {"6th-order pi-T", sixth_order(false)},
                        {"6th-order pi-T with traps", sixth_order(true)}};
        for (const auto& [name, network] : networks) {
            const std::string what = named(d, name);
            const auto ports = [&](std::optional<Nudge> nudge) {
                return at_f0(d, network, texts, nudge, what);
            };
            const auto phase = [](const Ports& p) {
                return std::arg(p.s21) * 180.0 / std::numbers::pi;
            };
            const Ports got = ports(std::nullopt);
            const std::set<Field> quantities = quantities_of(network);

            const double s11_allowed =
                allowance(quantities, [&](auto nudge) { return ports(nudge).s11; }) + 1e-6;
            const double phase_allowed =
                allowance(quantities, [&](auto nudge) { return phase(ports(nudge)); }) + 1e-4;
            EXPECT_LE(std::abs(got.s11), s11_allowed) << what;
            EXPECT_NEAR(phase(got), -90.0, phase_allowed) << what;
            EXPECT_NEAR(std::abs(got.s21), 1.0, 0.5 * s11_allowed * s11_allowed + 1e-6) << what;
        }
    }
}

TEST(ngspice, each_trap_is_a_series_resonance_at_twice_f0) {
    for (const Design& d : designs) {
        const Texts texts = texts_from_window(d);
        const struct {
            const char* name;
            Shunt shunt;
        } traps[] = {{"trap of Cp", Cp}, {"trap of Cpi", Cpi}, {"trap of Ct", Ct}};
        for (const auto& [name, shunt] : traps) {
            const std::string what = named(d, name);
            const auto resonance = [&](std::optional<Nudge> nudge) {
                return trap_resonance(d, shunt, texts, nudge, what);
            };
            // ngspice's measurement gives 7 digits.
            const double allowed =
                allowance({shunt.trap_capacitor, shunt.trap_inductor}, resonance) +
                1e-6 * 2.0 * hertz(d);
            EXPECT_NEAR(resonance(std::nullopt), 2.0 * hertz(d), allowed) << what;
        }
    }
}

} // namespace

// 100 000 clicks through the real window (offscreen), alternating the two buttons, with random
// valid and invalid inputs. Reports resident memory after a warm-up and at the end, and fails
// if it grew by 1 MiB or more. A CTest test, and a figure of scripts/bench.
#include "bench/resident_memory.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using halvern::calc::Field;

// AddressSanitizer keeps freed memory in quarantine and in caches of its own, so there resident
// memory grows whatever the program does; its leak check at exit stands in for the limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memory_is_judged = false;
#else
constexpr bool memory_is_judged = true;
#endif
constexpr long growth_limit_kib = HALVERN_TARGET_SOAK_GROWTH_KIB;

class Inputs {
public:
    QString next() {
        static const std::array<const char*, 8> invalid{"abc", "",   "1,88", "1e999",
                                                        "0",   "-0", " ",    "50 ohms"};
        if (std::uniform_int_distribution<int>(0, 4)(random_) == 0)
            return QString::fromLatin1(invalid[std::uniform_int_distribution<std::size_t>(
                0, invalid.size() - 1)(random_)]);
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<>(-3, 4)(random_));
        const double sign = std::uniform_int_distribution<int>(0, 9)(random_) == 0 ? -1 : 1;
        return QString::number(sign * magnitude, 'g', 6);
    }

private:
    std::mt19937 random_{12345};
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvern::ui::prepare_application();
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 100'000;
    constexpr int warm_up = 2'000;

    long errors = 0;
    halvern::ui::MainWindow window([&](QWidget*, const QString&) { ++errors; });
    window.show();
    QApplication::processEvents();
    using halvern::ui::form::Calculation;
    QPushButton* parameters = window.button(Calculation::parameters);
    QPushButton* elements = window.button(Calculation::circuit_elements);
    Inputs inputs;

    long start_kib = 0;
    for (int i = 0; i < clicks + warm_up; ++i) {
        if (i == warm_up)
            start_kib = halvern::bench::resident_kib();
        if (i % 2 == 0) {
            window.field(Field::z0)->setText(inputs.next());
            window.field(Field::f0)->setText(inputs.next());
            elements->click();
        } else {
            window.field(Field::Ls)->setText(inputs.next());
            window.field(Field::Cp)->setText(inputs.next());
            parameters->click();
        }
        if (i % 500 == 0)
            QApplication::processEvents(); // paint, as a user would see it
    }
    QApplication::processEvents();
    const long end_kib = halvern::bench::resident_kib();
    const long growth = end_kib - start_kib;
    const std::string judged = memory_is_judged ? "limit " + std::to_string(growth_limit_kib)
                                                : "not judged under AddressSanitizer";
    std::printf("soak: %d clicks, %ld reported errors, resident %ld KiB after warm-up, "
                "%ld KiB at the end, growth %ld KiB (%s)\n",
                clicks, errors, start_kib, end_kib, growth, judged.c_str());
    return !memory_is_judged || growth < growth_limit_kib ? 0 : 1;
}

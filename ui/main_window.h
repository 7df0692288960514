// The program's one window: a parameters panel (Z0, F0), a circuit-elements panel (the twelve
// element values) and a picture of both networks. Each panel's "Calculate" button fills that
// panel from the other; a failed calculation is reported here and nowhere else.
//
// ui/, by idea:
//   main.cpp, application.h   the program's start and the application's set-up
//   main_window.h             this window, built from the form's tables; window_fields.h is
//                             the calculations' view of its fields
//   form/     the form as drawn: its tables, controls, fonts, caption fitting and classic
//             style ("where are the captions placed": form/form.h, form/caption_fit.h)
//   images/   the picture and the icon, painted from compiled-in data
//   desktop/  window managers and compositors: the platform chosen, the fixed size, where the
//             window and its warning box open ("why won't it maximise": desktop/fixed_size.h)
#pragma once

#include "calc/calculations.h"
#include "calc/fields.h"
#include "ui/desktop/error_box.h"
#include "ui/form/form_qt.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace halvern::ui {

class MainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(ErrorReporter report_error = show_error_box, QWidget* parent = nullptr);

    QLineEdit* field(calc::Field field) const { return edits_[static_cast<std::size_t>(field)]; }
    // The "Calculate" button that runs it.
    QPushButton* button(form::Calculation runs) const {
        return buttons_[static_cast<std::size_t>(runs)];
    }

private:
    void build_form();
    void run(const calc::CalculationInfo& calculation);

    std::array<QPointer<QLineEdit>, calc::field_table.size()> edits_;
    std::array<QPointer<QPushButton>, 2> buttons_;
    ErrorReporter report_error_;
};

} // namespace halvern::ui

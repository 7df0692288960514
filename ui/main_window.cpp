#include "ui/main_window.h"

#include "ui/desktop/fixed_size.h"
#include "ui/form/form_controls.h"
#include "ui/form/form_fonts.h"
#include "ui/form/form_qt.h"
#include "ui/form/style.h"
#include "ui/images/picture.h"
#include "ui/window_fields.h"

#include <QGroupBox>
#include <QHash>

#include <algorithm>
#include <limits>
#include <map>
#include <new>

namespace halvern::ui {
namespace {

QSize form_size() {
    return {form::pixels(form::client_width), form::pixels(form::client_height)};
}

} // namespace

MainWindow::MainWindow(ErrorReporter report_error, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      report_error_(std::move(report_error)) {
    setObjectName(form::qt_text(form::window_name));
    setWindowTitle(form::qt_text(form::caption));
    // Its own light palette: the form's fixed colours were chosen for it, and a desktop's
    // dark palette, set now or later, would leave them unreadable.
    setPalette(form::classic_palette());
    new FixedSizeKeeper(this, form_size());
    build_form();
}

void MainWindow::build_form() {
    std::map<form::Panel, QWidget*> parents{{form::Panel::window, this}};
    // Panels carry the bold form font, and their labels and buttons take it from them.
    const form::Fonts& fonts = form::fonts();

    for (const form::PanelSpec& control : form::panels()) {
        auto* box = new QGroupBox(form::qt_text(control.caption), this);
        box->setObjectName(form::qt_text(control.name));
        box->setGeometry(form::pixel_rect(control.box));
        box->setFont(fonts.bold);
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, form::panel_caption_colour);
        box->setPalette(palette);
        parents[control.panel] = box;
    }

    QHash<QString, QLabel*> labels;
    for (const form::LabelSpec& control : form::labels()) {
        auto* label = new form::Label(form::qt_text(control.caption), parents.at(control.panel));
        label->setObjectName(form::qt_text(control.name));
        label->setGeometry(form::pixel_rect(control.box));
        label->setAlignment(form::qt_alignment(control.alignment));
        if (control.style == form::LabelStyle::large_heading)
            label->setFont(fonts.large);
        // The panel's text colour is its caption's: plain labels draw in the standard text
        // colour instead, headings in their own.
        if (control.style == form::LabelStyle::plain) {
            label->setForegroundRole(QPalette::Text);
        } else {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, form::heading_colour);
            label->setPalette(palette);
        }
        labels.insert(label->objectName(), label);
    }

    // Focus moves through fields and buttons in the order of their tab indices.
    std::vector<std::pair<int, QWidget*>> tab_order;
    for (const form::FieldSpec& control : form::fields()) {
        // Font and length before the text, so that the text is laid out once.
        auto* edit = new QLineEdit(parents.at(control.panel));
        edit->setObjectName(form::qt_text(calc::name(control.field)));
        edit->setFont(fonts.regular);
        // The form's fields take a text of any length; QLineEdit's default cuts at 32767.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setText(form::qt_text(calc::info(control.field).opening_text));
        edit->setGeometry(form::pixel_rect(control.box));
        edit->setAlignment(Qt::AlignCenter);
        edit->setAccessibleName(form::qt_text(control.accessible_name));
        labels.value(form::qt_text(control.label_before))->setBuddy(edit);
        edits_[static_cast<std::size_t>(control.field)] = edit;
        tab_order.emplace_back(control.tab_index, edit);
    }

    for (const form::ButtonSpec& control : form::buttons()) {
        auto* button = new form::Button(form::qt_text(control.caption), parents.at(control.panel));
        button->setObjectName(form::qt_text(control.name));
        button->setGeometry(form::pixel_rect(control.box));
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setAccessibleDescription(form::qt_text(control.accessible_description));
        const calc::CalculationInfo& calculation = calc::info(control.runs);
        connect(button, &QPushButton::clicked, this, [this, &calculation] { run(calculation); });
        buttons_[static_cast<std::size_t>(control.runs)] = button;
        tab_order.emplace_back(control.tab_index, button);
    }

    const form::PictureSpec& picture_spec = form::picture();
    auto* picture = new Picture(this);
    picture->setObjectName(form::qt_text(picture_spec.name));
    picture->setGeometry(form::pixel_rect(picture_spec.box));

    std::sort(tab_order.begin(), tab_order.end());
    for (std::size_t i = 1; i < tab_order.size(); ++i)
        setTabOrder(tab_order[i - 1].second, tab_order[i].second);
    field(calc::Field::z0)->setFocus();
}

void MainWindow::run(const calc::CalculationInfo& calculation) {
    WindowFields fields(edits_);
    try {
        if (const runtime::Result<void> done = calculation.run(fields); !done)
            report_error_(this, form::qt_text(done.error().text()));
    } catch (const std::bad_alloc&) {
        report_error_(this, QStringLiteral("There is not enough memory for this calculation; "
                                           "shorten the texts in the fields and try again."));
    }
}

} // namespace halvern::ui

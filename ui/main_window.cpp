#include "main_window.h"

#include "element_synthesis.h"
#include "form.h"
#include "parameter_recovery.h"
#include "picture.h"
#include "runtime_error.h"
#include "window_fields.h"

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <limits>
#include <map>
#include <new>

namespace halvern::ui {
namespace {

QString text_of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect pixel_rect(const form::Twips& box) {
    return {form::pixels(box.left), form::pixels(box.top), form::pixels(box.width),
            form::pixels(box.height)};
}

QFont form_font(int pixel_size, bool bold) {
    QStringList families;
    for (const std::string_view family : form::font_families())
        families << text_of(family);
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

QIcon program_icon() {
    QIcon icon(QStringLiteral(":/halvern/halvern.svg"));
    icon.addFile(QStringLiteral(":/halvern/halvern-32.png"), QSize(32, 32));
    return icon;
}

} // namespace

void use_classic_style() {
    QApplication::setStyle(QStringLiteral("Windows"));
}

void show_error_box(QWidget* window, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Halvern"), message, QMessageBox::Ok,
                    window);
    box.exec();
}

MainWindow::MainWindow(ErrorReporter report_error, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      report_error_(std::move(report_error)) {
    setObjectName(text_of(form::window_name));
    setWindowTitle(text_of(form::caption));
    setWindowIcon(program_icon());
    setFixedSize(form::pixels(form::client_width), form::pixels(form::client_height));
    build_form();
}

void MainWindow::build_form() {
    const QPalette standard = QApplication::palette();
    std::map<form::Panel, QWidget*> parents{{form::Panel::window, this}};
    const QFont bold = form_font(form::font_pixels, true);

    for (const form::PanelSpec& spec : form::panels()) {
        auto* box = new QGroupBox(text_of(spec.caption), this);
        box->setObjectName(text_of(spec.name));
        box->setGeometry(pixel_rect(spec.box));
        box->setFont(bold);
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, form::panel_caption_colour);
        box->setPalette(palette);
        parents[spec.panel] = box;
    }

    QHash<QString, QLabel*> labels;
    for (const form::LabelSpec& spec : form::labels()) {
        auto* label = new QLabel(text_of(spec.caption), parents.at(spec.panel));
        label->setObjectName(text_of(spec.name));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(pixel_rect(spec.box));
        label->setAlignment(spec.alignment);
        label->setFont(spec.style == form::LabelStyle::large_heading
                           ? form_font(form::large_heading_font_pixels, true)
                           : bold);
        label->setAutoFillBackground(true);
        // Set both roles explicitly: a label would otherwise take its panel's caption colour.
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, standard.color(QPalette::Window));
        palette.setColor(QPalette::WindowText, spec.style == form::LabelStyle::plain
                                                   ? standard.color(QPalette::WindowText)
                                                   : form::heading_colour);
        label->setPalette(palette);
        labels.insert(label->objectName(), label);
    }

    // Focus moves through fields and buttons in the order of their tab indices.
    std::vector<std::pair<int, QWidget*>> tab_order;
    const QFont regular = form_font(form::font_pixels, false);
    for (const form::FieldSpec& spec : form::fields()) {
        auto* edit = new QLineEdit(text_of(spec.text), parents.at(spec.panel));
        edit->setObjectName(text_of(calc::name(spec.field)));
        edit->setGeometry(pixel_rect(spec.box));
        edit->setAlignment(Qt::AlignCenter);
        edit->setFont(regular);
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setAccessibleName(text_of(spec.accessible_name));
        labels.value(text_of(spec.label_before))->setBuddy(edit);
        edits_[static_cast<std::size_t>(spec.field)] = edit;
        tab_order.emplace_back(spec.tab_index, edit);
    }

    for (const form::ButtonSpec& spec : form::buttons()) {
        auto* button = new QPushButton(text_of(spec.caption), parents.at(spec.panel));
        button->setObjectName(text_of(spec.name));
        button->setGeometry(pixel_rect(spec.box));
        button->setFont(bold);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setAccessibleDescription(text_of(spec.accessible_description));
        const auto calculation = spec.runs == form::Calculation::parameters
                                     ? &calc::calculate_parameters
                                     : &calc::calculate_circuit_elements;
        connect(button, &QPushButton::clicked, this, [this, calculation] { run(calculation); });
        tab_order.emplace_back(spec.tab_index, button);
    }

    const form::PictureSpec& picture_spec = form::picture();
    auto* picture = new Picture(text_of(picture_spec.resource), this);
    picture->setObjectName(text_of(picture_spec.name));
    picture->setGeometry(pixel_rect(picture_spec.box));

    std::sort(tab_order.begin(), tab_order.end());
    for (std::size_t i = 1; i < tab_order.size(); ++i)
        setTabOrder(tab_order[i - 1].second, tab_order[i].second);
    field(calc::Field::z0)->setFocus();
}

void MainWindow::run(void (*calculation)(calc::FieldStore&)) {
    WindowFields fields(edits_);
    try {
        calculation(fields);
    } catch (const runtime::RuntimeError& error) {
        report_error_(this, QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        report_error_(this, QStringLiteral("There is not enough memory for this calculation; "
                                           "shorten the texts in the fields and try again."));
    }
}

} // namespace halvern::ui

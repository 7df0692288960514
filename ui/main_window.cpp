#include "main_window.h"

#include "element_synthesis.h"
#include "form.h"
#include "form_fonts.h"
#include "parameter_recovery.h"
#include "picture.h"
#include "program_icon.h"
#include "runtime_error.h"
#include "style.h"
#include "window_fields.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <map>
#include <new>

namespace halvern::ui {
namespace {

// A label on an opaque ground of the dialog face colour. It fills its own box instead of
// asking Qt to (autoFillBackground): Qt would then treat every label as an opaque region
// to cut out of its panel's paint, which costs more than the fill.
class FormLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(rect(), palette().brush(QPalette::Window));
        QLabel::paintEvent(event);
    }
};

// A push button that Enter and the keypad's Enter press as Space does, as on Windows, KDE and
// GNOME. QPushButton takes Enter only as a default button, and the form has none: Enter in a
// field still presses nothing.
class FormButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        as_space_if_enter(event, [this](QKeyEvent* key) { QPushButton::keyPressEvent(key); });
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        as_space_if_enter(event, [this](QKeyEvent* key) { QPushButton::keyReleaseEvent(key); });
    }

private:
    // Space's handling gives the pressed look, the click on release and no repeats.
    template <typename Handler>
    static void as_space_if_enter(QKeyEvent* event, Handler handle) {
        const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || others != Qt::NoModifier) {
            handle(event);
            return;
        }
        QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        handle(&space);
        event->setAccepted(space.isAccepted());
    }
};

QSize form_size() {
    return {form::pixels(form::client_width), form::pixels(form::client_height)};
}

constexpr Qt::WindowStates stretched_states = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

MainWindow::MainWindow(ErrorReporter report_error, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      report_error_(std::move(report_error)) {
    setObjectName(form::qt_text(form::window_name));
    setWindowTitle(form::qt_text(form::caption));
    setWindowIcon(program_icon());
    // Its own light palette: the form's fixed colours were chosen for it, and a desktop's
    // dark palette, set now or later, would leave them unreadable.
    setPalette(classic_palette());
    setFixedSize(form_size());
    build_form();
}

void MainWindow::build_form() {
    std::map<form::Panel, QWidget*> parents{{form::Panel::window, this}};
    // Panels carry the bold form font, and their labels and buttons take it from them.
    const FormFonts& fonts = form_fonts();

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
        auto* label = new FormLabel(form::qt_text(control.caption), parents.at(control.panel));
        label->setObjectName(form::qt_text(control.name));
        label->setGeometry(form::pixel_rect(control.box));
        label->setAlignment(control.alignment);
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
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setText(form::qt_text(control.text));
        edit->setGeometry(form::pixel_rect(control.box));
        edit->setAlignment(Qt::AlignCenter);
        edit->setAccessibleName(form::qt_text(control.accessible_name));
        labels.value(form::qt_text(control.label_before))->setBuddy(edit);
        edits_[static_cast<std::size_t>(control.field)] = edit;
        tab_order.emplace_back(control.tab_index, edit);
    }

    for (const form::ButtonSpec& control : form::buttons()) {
        auto* button = new FormButton(form::qt_text(control.caption), parents.at(control.panel));
        button->setObjectName(form::qt_text(control.name));
        button->setGeometry(form::pixel_rect(control.box));
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setAccessibleDescription(form::qt_text(control.accessible_description));
        const auto calculation = control.runs == form::Calculation::parameters
                                     ? &calc::calculate_parameters
                                     : &calc::calculate_circuit_elements;
        connect(button, &QPushButton::clicked, this, [this, calculation] { run(calculation); });
        tab_order.emplace_back(control.tab_index, button);
    }

    const form::PictureSpec& picture_spec = form::picture();
    auto* picture = new Picture(form::qt_text(picture_spec.resource), this);
    picture->setObjectName(form::qt_text(picture_spec.name));
    picture->setGeometry(form::pixel_rect(picture_spec.box));

    std::sort(tab_order.begin(), tab_order.end());
    for (std::size_t i = 1; i < tab_order.size(); ++i)
        setTabOrder(tab_order[i - 1].second, tab_order[i].second);
    field(calc::Field::z0)->setFocus();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWindow* handle = windowHandle(); handle && !watching_states_) {
        watching_states_ = true;
        connect(handle, &QWindow::windowStateChanged, this, &MainWindow::make_room_for);
    }
}

// The form is drawn for one size, but window managers offer full screen and maximise all the
// same (xfwm4, KWin, and Qt's own title bar on Wayland): such a state is handed straight back.
//
// On Wayland two rules of the compositor shape how. It ends the connection of a client that
// shows the maximised state (alone or with full screen) at any other size than the one it was
// given, and Qt 6.4's title bar asks for that state whatever the window's fixed size: so the
// size is set free from the moment such a state is asked for until the compositor has put the
// window back to normal (resizeEvent). And it ignores a request to leave a state that no frame
// has shown yet: so the state is handed back only after the next frame has gone out
// (paintEvent). A compositor that maximises the window of its own accord, unasked by the
// program, still finds it at its fixed size.
void MainWindow::make_room_for(Qt::WindowState requested) {
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    if ((requested & stretched_states) && !size_released_) {
        size_released_ = true;
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // The title bar's minimise too: Wayland has no request that brings a minimised window
    // back, and a compositor without a task bar offers the user none. It is shown anew.
    if (requested == Qt::WindowMinimized)
        QTimer::singleShot(0, this, [this] {
            hide();
            show();
        });
}

void MainWindow::hand_back_stretched_state() {
    if (windowState() & stretched_states) {
        handed_back_ = size_released_;
        setWindowState(windowState() & ~stretched_states);
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & stretched_states)) {
        hand_back_after_paint_ = true;
        update();
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (hand_back_after_paint_) {
        hand_back_after_paint_ = false;
        QTimer::singleShot(0, this, &MainWindow::hand_back_stretched_state);
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The compositor's answer: back in the normal state, at whatever size it chose.
    if (handed_back_ && !(windowState() & stretched_states)) {
        handed_back_ = size_released_ = false;
        setFixedSize(form_size());
    }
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

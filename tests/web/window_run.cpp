// Runs one click on the window itself, for the web page's tests: types the texts given into
// their fields, clicks the button, and prints as one JSON object what the window shows then:
// "texts", every field's text by name, and "message", its warning ("" when none opened).
//
// Usage: halvern_window_run BUTTON [FIELD=TEXT...]   e.g. halvern_window_run Command1 Cp_txt=0
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvern::ui::prepare_application();
    QString message;
    halvern::ui::MainWindow window([&](QWidget*, const QString& text) { message = text; });
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: halvern_window_run BUTTON [FIELD=TEXT...]\n", stderr);
        return 2;
    }
    for (const QString& typed : arguments.mid(2)) {
        const qsizetype equals = typed.indexOf(u'=');
        auto* field = window.findChild<QLineEdit*>(typed.left(equals));
        if (equals < 0 || !field) {
            std::fprintf(stderr, "halvern_window_run: no field in \"%s\"\n", qPrintable(typed));
            return 2;
        }
        field->setText(typed.mid(equals + 1));
    }
    auto* button = window.findChild<QPushButton*>(arguments.at(1));
    if (!button) {
        std::fprintf(stderr, "halvern_window_run: no button %s\n", qPrintable(arguments.at(1)));
        return 2;
    }
    button->click();

    QJsonObject texts;
    for (const QLineEdit* field : window.findChildren<const QLineEdit*>())
        texts.insert(field->objectName(), field->text());
    const QByteArray json =
        QJsonDocument(QJsonObject{{"texts", texts}, {"message", message}}).toJson();
    std::fwrite(json.data(), 1, static_cast<std::size_t>(json.size()), stdout);
    return 0;
}

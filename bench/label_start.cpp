// The least a Qt Widgets program can show: one label in a window.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Halvern"));
    label.show();
    return QApplication::exec();
}

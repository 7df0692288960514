#include "ui/form/style.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace halvern::ui::form {
namespace {

const QString classic_style_name = QStringLiteral("Windows");

QPalette fully_set(QPalette palette) {
    // A role left unset in a palette is filled in from the application's, that is from the
    // desktop's; setting each one explicitly closes that door.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    return palette;
}

} // namespace

const QPalette& classic_palette() {
    static const QPalette palette = [] {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(classic_style_name));
        return fully_set(style ? style->standardPalette() : QPalette());
    }();
    return palette;
}

void use_classic_style() {
    QApplication::setStyle(classic_style_name);
    // A palette the application sets outranks the platform theme's, also when the theme
    // changes later; boxes the window opens take it too.
    QApplication::setPalette(classic_palette());
}

} // namespace halvern::ui::form

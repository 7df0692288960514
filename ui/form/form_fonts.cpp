#include "ui/form/form_fonts.h"

#include "ui/form/caption_fit.h"
#include "ui/form/form_qt.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace halvern::ui::form {
namespace {

// The first of the form's faces that this system has, looked up once: letting every widget's
// font fall back through missing faces on its own is a large part of building the window. A
// bitmap face (Windows' MS Sans Serif) is passed over: it has no sizes between its few, so
// the captions could not be fitted.
QString form_family() {
    const QStringList installed = QFontDatabase::families();
    for (const std::string_view wanted : form::font_families()) {
        const QString name = form::qt_text(wanted);
        if (installed.contains(name, Qt::CaseInsensitive) &&
            QFontDatabase::isSmoothlyScalable(name))
            return name;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont make_form_font(const QString& family, int pixel_size, bool bold) {
    QFont font(family);
    // Latin captions need no shaping (the form's face was never kerned), and shaping every
    // caption is much of what drawing the window costs.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

} // namespace

const Fonts& fonts() {
    static const Fonts made = [] {
        const QString family = form_family();
        return fit_captions(Fonts{make_form_font(family, form::font_pixels, true),
                                  make_form_font(family, form::large_heading_font_pixels, true),
                                  make_form_font(family, form::font_pixels, false)});
    }();
    return made;
}

void use_fonts() {
    // Every face is a fontconfig match over all installed fonts, and a generic one such as the
    // platform's "Sans Serif" a sort of them all: on a desktop with a few thousand font files
    // that is most of what a start costs beyond Qt's own. Message boxes and the fields' menus
    // keep the platform's font, as they look everywhere else; they resolve it when they open.
    const QFont platform = QApplication::font();
    QApplication::setFont(fonts().regular);
    for (const char* keeps_platform_font : {"QMessageBox", "QMenu"})
        QApplication::setFont(platform, keeps_platform_font);
}

} // namespace halvern::ui::form

#include "program_icon.h"

namespace halvern::ui {

// Parsing the drawing is most of what a new window would otherwise cost.
const QIcon& program_icon() {
    static const QIcon icon = [] {
        QIcon loaded(QStringLiteral(":/halvern/halvern.svg"));
        loaded.addFile(QStringLiteral(":/halvern/halvern-32.png"), QSize(32, 32));
        return loaded;
    }();
    return icon;
}

} // namespace halvern::ui

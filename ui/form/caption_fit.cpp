#include "ui/form/caption_fit.h"

#include "ui/form/form_qt.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace halvern::ui::form {
namespace {

// Smallest sizes tried; below these a caption would be unreadable anyway.
constexpr int smallest_bold_pixels = 7;
constexpr int smallest_large_pixels = 9;
// A field's sunken border, above and below its text.
constexpr int field_frame = 4;

// Inclusive pixel columns of a caption's ink, in its panel's coordinates.
struct Ink {
    int left, right;
};

struct Placed {
    const form::LabelSpec* label;
    QRect box;
    Ink ink;
};

// A caption's advance and the bounds of its outlines, from its origin.
struct Measured {
    qreal advance;
    QRectF bounds;
};

Ink ink_of(const Measured& text, const QRect& box, Qt::Alignment alignment) {
    qreal origin = box.left();
    if (alignment & Qt::AlignRight)
        origin = box.left() + box.width() - text.advance;
    else if (alignment & Qt::AlignHCenter)
        origin = box.left() + (box.width() - text.advance) / 2;
    // Every pixel column that the outlines touch, antialiased edges included.
    return {static_cast<int>(std::floor(origin + text.bounds.left())),
            static_cast<int>(std::ceil(origin + text.bounds.right())) - 1};
}

bool same_row(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool is_large(const form::LabelSpec& label) {
    return label.style == form::LabelStyle::large_heading;
}

// Every label (or only the large headings) inside its box, clear of the opaque ground of any
// label drawn over it, and with visible space to the labels beside it.
bool labels_fit(const Fonts& fonts, bool large_only) {
    const QFontMetricsF bold(fonts.bold);
    const QFontMetricsF large(fonts.large);
    // Many captions repeat ("pF", "2nd Harmonic Trap"): each is measured once.
    std::map<std::pair<std::string_view, bool>, Measured> measured;
    std::vector<Placed> placed;
    for (const form::LabelSpec& label : form::labels()) {
        if (large_only && !is_large(label))
            continue;
        const QFontMetricsF& metrics = is_large(label) ? large : bold;
        auto [found, is_new] = measured.try_emplace({label.caption, is_large(label)});
        if (is_new) {
            const QString text = form::qt_text(label.caption);
            found->second = {metrics.horizontalAdvance(text), metrics.boundingRect(text)};
        }
        const QRect box = form::pixel_rect(label.box);
        // The ink may stray a bearing past the advance; drawn, it is clipped to the box.
        if (found->second.advance > box.width() || std::ceil(metrics.height()) > box.height())
            return false;
        placed.push_back(
            {&label, box, ink_of(found->second, box, form::qt_alignment(label.alignment))});
    }
    // Labels made later are drawn over earlier ones.
    for (auto below = placed.begin(); below != placed.end(); ++below)
        for (auto above = below + 1; above != placed.end(); ++above) {
            if (below->label->panel != above->label->panel || !same_row(below->box, above->box))
                continue;
            if (below->ink.left <= above->box.right() && above->box.left() <= below->ink.right)
                return false;
            const bool below_first = below->ink.left <= above->ink.left;
            const Ink& left = below_first ? below->ink : above->ink;
            const Ink& right = below_first ? above->ink : below->ink;
            if (right.left - left.right - 1 < caption_gap_pixels)
                return false;
        }
    return true;
}

bool frames_and_buttons_fit(const QFont& bold) {
    const QFontMetricsF metrics(bold);
    for (const form::PanelSpec& panel : form::panels())
        if (metrics.horizontalAdvance(form::qt_text(panel.caption)) + panel_title_margin >
            form::pixel_rect(panel.box).width())
            return false;
    for (const form::ButtonSpec& button : form::buttons()) {
        const QRect box = form::pixel_rect(button.box);
        if (metrics.horizontalAdvance(form::qt_text(button.caption)) + button_margin >
                box.width() ||
            std::ceil(metrics.height()) > box.height())
            return false;
    }
    return true;
}

bool fields_fit(const QFont& regular) {
    const qreal height = std::ceil(QFontMetricsF(regular).height());
    return std::all_of(form::fields().begin(), form::fields().end(), [&](const auto& field) {
        return height + field_frame <= form::pixel_rect(field.box).height();
    });
}

} // namespace

Fonts fit_captions(Fonts fonts) {
    // The large headings first, on rows of their own; then the bold captions around them.
    while (fonts.large.pixelSize() > smallest_large_pixels && !labels_fit(fonts, true))
        fonts.large.setPixelSize(fonts.large.pixelSize() - 1);
    while (fonts.bold.pixelSize() > smallest_bold_pixels &&
           !(labels_fit(fonts, false) && frames_and_buttons_fit(fonts.bold)))
        fonts.bold.setPixelSize(fonts.bold.pixelSize() - 1);
    // The fields' regular font only needs to fit their height.
    while (fonts.regular.pixelSize() > smallest_bold_pixels && !fields_fit(fonts.regular))
        fonts.regular.setPixelSize(fonts.regular.pixelSize() - 1);
    return fonts;
}

} // namespace halvern::ui::form

// Where the window tests look for a control's text in a picture of the window, and the ground
// it stands on there.
#pragma once

#include "ui/form/caption_fit.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <map>

namespace halvern::test_support {

// A field's sunken border and a button's bevel: their text stands this far inside.
inline constexpr int bevel_inset = 3;

// A widget's area in its window's coordinates, shrunk by inset on every side.
inline QRect area_in(const QWidget& widget, const QWidget& window, int inset = 0) {
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size())
        .adjusted(inset, inset, -inset, -inset);
}

// A panel's title, on the frame's top edge from its left corner.
inline QRect title_area(const QGroupBox& panel, const QWidget& window) {
    const QFontMetrics metrics(panel.font());
    return QRect(area_in(panel, window).topLeft(),
                 QSize(metrics.horizontalAdvance(panel.title()) + ui::form::panel_title_margin,
                       metrics.height()));
}

// The commonest colour in an area of an image: the ground its text stands on.
inline QRgb commonest_colour(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

} // namespace halvern::test_support

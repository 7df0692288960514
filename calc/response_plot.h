// The networks' |S21| and |S11| in dB against frequency, as an SVG picture.
#pragma once

#include "calc/exports.h"
#include "calc/two_port.h"

#include <span>

namespace halvern::calc {

// The plot's frame, in the picture's pixels, and the values at its edges.
struct PlotFrame {
    double left, top, width, height;
    double top_db, bottom_db; // the dB at the frame's top and bottom edges
};
inline constexpr PlotFrame plot_frame{80.0, 56.0, 680.0, 380.0, 0.0, -80.0};

// One colour a network, |S21| drawn solid and |S11| dashed; F0 and 2 F0 marked where the grid
// reaches them; both axes labelled with their units. Each curve is a polyline of the grid's
// points (class "s21" or "s11", data-network its name), a value below the frame drawn on its
// bottom edge. The frame is a rect of class "frame" whose data-from-ghz and data-to-ghz give
// the frequencies at its left and right edges. Fails as the Touchstone file does, and for a
// grid of fewer than two points or whose last is not above its first.
runtime::Result<std::string> response_plot(std::span<const Network> shown, const Design& design,
                                           const FrequencyGrid& grid);

} // namespace halvern::calc

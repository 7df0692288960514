/*
 * Draws the S-parameter magnitudes of the chosen networks as one SVG document, built up as text in
 * a string. Small helpers append elements and attributes, and response_plot decides their order.
 * It first solves the networks and formats their curves into a string of their own, then writes
 * the heading, tick lines, frame, curves and key. SVG paints in document order, so that sequence
 * decides what covers what. Two lambdas, x_of and y_of, turn GHz and dB into pixels from
 * plot_frame and the ends of the grid.
 */
#include "calc/response_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace halvern::calc {
namespace {

// Told apart also by those who do not see red and green well (Okabe and Ito's palette).
constexpr std::array<std::string_view, 4> colours{"#0072b2", "#e69f00", "#009e73", "#cc79a7"};
// The same size is written out as 800 and 500 in the svg tag and the white background below, so a
// change here has to be made there too.
constexpr double picture_width = 800.0, picture_height = 500.0;

void append_number(std::string& out, double value) {
    // Hundredths of a pixel: finer than any screen or printer shows.
    append_shortest(out, std::round(value * 100.0) / 100.0);
}

void append_attribute(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    append_number(out, value);
    out += '"';
}

// extra holds whole attributes and must begin with a space, because it follows a closing quote
// directly. text goes in as it is, so it must be free of < and &, which XML reads as markup.
void append_text(std::string& out, double x, double y, std::string_view anchor,
                 std::string_view text, std::string_view extra = {}) {
    out += "<text";
    append_attribute(out, "x", x);
    append_attribute(out, "y", y);
    out += " text-anchor=\"";
    out += anchor;
    out += '"';
    out += extra;
    out += '>';
    out += text;
    out += "</text>\n";
}

// "<rect x=... height=...", left open for more attributes.
void open_rect(std::string& out, double x, double y, double width, double height) {
    out += "<rect";
    append_attribute(out, "x", x);
    append_attribute(out, "y", y);
    append_attribute(out, "width", width);
    append_attribute(out, "height", height);
}

// style is one or more whole attributes, not a CSS value; unlike append_text's extra it needs no
// leading space, which is added here.
void append_line(std::string& out, double x1, double y1, double x2, double y2,
                 std::string_view style) {
    out += "<line";
    append_attribute(out, "x1", x1);
    append_attribute(out, "y1", y1);
    append_attribute(out, "x2", x2);
    append_attribute(out, "y2", y2);
    out += ' ';
    out += style;
    out += "/>\n";
}

// A step of 1, 2 or 5 times a power of ten that gives about six ticks over the span.
double tick_step(double span) {
    // A span of 10 gives a rough step of 1.67 and a power of 1; the first factor that reaches it
    // is 2, so ticks stand 2 apart.
    const double rough = span / 6.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (rough <= factor * power)
            return factor * power;
    // Reached when rough lies above 5 times power: a span of 36 gives 6, and the step becomes 10.
    return 10.0 * power;
}

// The factor is 20 because s is a ratio of amplitudes: 0.5 gives about -6 dB. A zero gives minus
// infinity, which y_of puts on the frame's bottom edge.
double decibels(Complex s) {
    return 20.0 * std::log10(std::abs(s));
}

} // namespace

runtime::Result<std::string> response_plot(std::span<const Network> shown, const Design& design,
                                           const FrequencyGrid& grid) {
    // Written as a negated comparison so that a NaN at either end is refused too. Passing this
    // check keeps the divisor in x_of above zero and gives tick_step a positive span for its
    // logarithm.
    if (grid.points < 2 || !(grid.from < grid.to))
        return runtime::Error{runtime::ErrorKind::invalid_argument,
                              "a plot needs at least two frequencies, the last above the first.",
                              {}};
    const PlotFrame& f = plot_frame;
    const double right = f.left + f.width, bottom = f.top + f.height;
    const auto x_of = [&](double ghz) {
        return f.left + (ghz - grid.from) / (grid.to - grid.from) * f.width;
    };
    // SVG's y grows downwards, so the top dB has the smallest y: 0 dB gives 56, -40 dB gives 56 +
    // 40 / 80 * 380 = 246, and -80 dB or less gives 436.
    const auto y_of = [&](double db) {
        const double clamped = std::clamp(db, f.bottom_db, f.top_db); // -inf too
        return f.top + (f.top_db - clamped) / (f.top_db - f.bottom_db) * f.height;
    };

    // Every curve first, so that a failure leaves nothing half drawn.
    std::string curves;
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const NetworkInfo& about = info(shown[n]);
        // Both parameters are kept for each frequency, so that the ladder is solved once for the
        // two curves drawn from it.
        std::vector<std::pair<double, SParameters>> points;
        points.reserve(grid.points);
        for (std::size_t i = 0; i < grid.points; ++i) {
            const double ghz = frequency_at(grid, i);
            const auto s = s_parameters(about.network, design.elements, design.z0, ghz);
            if (!s)
                return out_of_range(ghz);
            points.emplace_back(ghz, *s);
        }
        // Indexed by the network, not by its place in shown, so a network keeps its colour
        // whichever others are drawn, and the key below finds the same one. A new network needs a
        // colour in the table.
        const std::string_view colour = colours[static_cast<std::size_t>(about.network)];
        for (const bool transmission : {true, false}) {
            curves += "<polyline class=\"";
            curves += transmission ? "s21" : "s11";
            curves += "\" data-network=\"";
            curves += about.name;
            curves += "\" fill=\"none\" stroke=\"";
            curves += colour;
            curves += transmission ? "\" stroke-width=\"2\""
                                   : "\" stroke-width=\"1.5\" "
                                     "stroke-dasharray=\"6 4\"";
            curves += " points=\"";
            // Empty before the first point and a space afterwards, which gives "x,y x,y" with no
            // blank at either end.
            const char* separator = "";
            for (const auto& [ghz, s] : points) {
                curves += separator;
                append_number(curves, x_of(ghz));
                curves += ',';
                append_number(curves, y_of(decibels(transmission ? s.s21 : s.s11)));
                separator = " ";
            }
            curves += "\"/>\n";
        }
    }

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\" "
           "viewBox=\"0 0 800 500\" font-family=\"DejaVu Sans, Liberation Sans, Arial, "
           "sans-serif\" font-size=\"13\">\n";
    std::string title = "|S21| and |S11| between ports of Z0 ";
    append_shortest(title, design.z0);
    title += " \xCE\xA9, designed for F0 ";
    append_shortest(title, design.f0);
    title += " GHz";
    out += "<title>";
    out += title;
    out += "</title>\n<rect width=\"800\" height=\"500\" fill=\"white\"/>\n";
    append_text(out, picture_width / 2.0, 24.0, "middle", title, " font-size=\"15\"");

    // The grid of ticks, then the frame over it.
    const double step = tick_step(grid.to - grid.from);
    // Each tick is a whole k times step, so rounding does not build up from tick to tick. The
    // small slack saves the last one when the product lands just above the end: 3 * 0.1 is
    // slightly more than 0.3 in doubles.
    for (double k = std::ceil(grid.from / step); k * step <= grid.to * (1.0 + 1e-12); ++k) {
        const double ghz = as_decimal(k * step);
        const double x = x_of(ghz);
        append_line(out, x, f.top, x, bottom, "stroke=\"#e0e0e0\"");
        append_text(out, x, bottom + 18.0, "middle", shortest(ghz));
    }
    for (double db = f.top_db; db >= f.bottom_db; db -= 10.0) {
        const double y = y_of(db);
        append_line(out, f.left, y, right, y, "stroke=\"#e0e0e0\"");
        append_text(out, f.left - 6.0, y + 4.5, "end", shortest(db == 0.0 ? 0.0 : db));
    }
    // The second label is split before F0 because F is a hexadecimal digit: in one piece it would
    // be read as part of the escape before it.
    for (const auto& [multiple, label] : {std::pair{1.0, "F0"}, std::pair{2.0, "2\xC2\xB7"
                                                                               "F0"}}) {
        const double ghz = multiple * design.f0;
        if (ghz < grid.from || ghz > grid.to)
            continue;
        const double x = x_of(ghz);
        append_line(out, x, f.top, x, bottom, "stroke=\"#555555\" stroke-dasharray=\"2 3\"");
        append_text(out, x, f.top - 6.0, "middle", label);
    }
    open_rect(out, f.left, f.top, f.width, f.height);
    out += " class=\"frame\" data-from-ghz=\"";
    append_shortest(out, grid.from);
    out += "\" data-to-ghz=\"";
    append_shortest(out, grid.to);
    out += "\" fill=\"none\" stroke=\"#333333\"/>\n";
    append_text(out, f.left + f.width / 2.0, picture_height - 14.0, "middle", "Frequency (GHz)");
    // The text sits at the origin because rotate turns about that point; translate then moves it
    // into the left margin, at y 246, half way down the frame.
    append_text(out, 0.0, 0.0, "middle", "Magnitude (dB)",
                " transform=\"translate(22 246) rotate(-90)\"");
    out += "<g stroke-linejoin=\"round\">\n";
    out += curves;
    out += "</g>\n";

    // The key, in the frame's lower right corner, where the lowpass curves leave room.
    const double key_width = 190.0;
    // 24 pixels for the line that explains solid and dashed, then 18 for each network. With four
    // networks the key is 96 high and starts at 436 - 96 - 8 = 332.
    const double key_height = 24.0 + 18.0 * static_cast<double>(shown.size());
    const double key_left = right - key_width - 8.0, key_top = bottom - key_height - 8.0;
    open_rect(out, key_left, key_top, key_width, key_height);
    out += " fill=\"white\" fill-opacity=\"0.9\" stroke=\"#999999\"/>\n";
    append_text(out, key_left + 8.0, key_top + 16.0, "start", "solid |S21|, dashed |S11|",
                " font-size=\"12\"");
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const NetworkInfo& about = info(shown[n]);
        const double y = key_top + 34.0 + 18.0 * static_cast<double>(n);
        const std::string stroke = "stroke=\"" +
                                   std::string(colours[static_cast<std::size_t>(about.network)]) +
                                   "\" stroke-width=\"2\"";
        append_line(out, key_left + 8.0, y - 4.0, key_left + 40.0, y - 4.0, stroke);
        append_text(out, key_left + 48.0, y, "start", about.name);
    }
    out += "</svg>\n";
    return out;
}

} // namespace halvern::calc

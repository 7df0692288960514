// The web page's form, written from the window's own tables when the page is built: the
// controls with the form's object names, texts and tab order (form.h, calc/fields.h), their
// boxes, colours and font sizes as CSS, and the picture as SVG from the circuit's drawing.
// Built as a WebAssembly module that web/make-page.mjs runs under Node.
#include "calc/fields.h"
#include "calc/two_port.h"
#include "ui/form/form.h"
#include "ui/images/circuit_drawing.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace form = halvern::ui::form;
namespace calc = halvern::calc;
namespace drawing = halvern::ui::circuit_drawing;

std::string written; // what the last call wrote, read by the caller through text_data()

// Serves both element text and attribute values. Single quotes pass through, so the attributes
// have to be written in double quotes. Going byte by byte does not harm UTF-8, whose multi-byte
// characters contain none of these four bytes.
void append_escaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

void append_number(std::string& out, double value) {
    char digits[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // with a point in every locale: 12.0 becomes 12 and 0.5 stays 0.5. The longest such text has
    // 24 characters, so the buffer cannot run out.
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

std::string css_colour(form::Rgb rgb) {
    return "rgb(" + std::to_string(rgb.red) + ", " + std::to_string(rgb.green) + ", " +
           std::to_string(rgb.blue) + ")";
}

// Taking the array by reference keeps its length in the type: an array of any other length does
// not compile.
std::string css_colour(const std::uint8_t (&rgb)[3]) {
    return css_colour(form::Rgb{rgb[0], rgb[1], rgb[2]});
}

// A control's box in the window's client area: a panel's child is placed from the panel's
// pixel corner, as Qt places it.
form::PixelBox window_box(form::Panel panel, const form::Twips& box) {
    // Child and panel are each turned into pixels before they are added, since rounding their sum
    // once could land a pixel away. A child at 10, 20 in a panel at 100, 50 comes out at 110, 70
    // with its size unchanged. Where no frame matches, the box is returned as it was converted.
    form::PixelBox placed = form::pixel_box(box);
    for (const form::PanelSpec& frame : form::panels())
        if (frame.panel == panel) {
            const form::PixelBox parent = form::pixel_box(frame.box);
            placed.left += parent.left;
            placed.top += parent.top;
        }
    return placed;
}

// The id goes into the selector unescaped, so every name passed here must be a valid CSS
// identifier as it stands.
void append_box_rule(std::string& css, std::string_view id, const form::PixelBox& box) {
    css += '#';
    css += id;
    css += " { left: " + std::to_string(box.left) + "px; top: " + std::to_string(box.top) +
           "px; width: " + std::to_string(box.width) + "px; height: " + std::to_string(box.height) +
           "px; }\n";
}

std::string_view label_class(form::LabelStyle style) {
    switch (style) {
    case form::LabelStyle::heading:
        return "heading";
    // Two class names in one string: the element takes the rules for headings as well as those for
    // large text.
    case form::LabelStyle::large_heading:
        return "large heading";
    case form::LabelStyle::plain:
        break;
    }
    return "plain";
}

std::string_view alignment_class(form::Alignment alignment) {
    switch (alignment) {
    case form::Alignment::right:
        return "right";
    case form::Alignment::centre:
        return "centre";
    case form::Alignment::left:
        break;
    }
    return "left";
}

// The field that a label names, if it names one.
const form::FieldSpec* field_named_by(std::string_view label) {
    // Compares names, not captions, and the first match wins. The result points into the form's
    // table and null means that the label names no field.
    for (const form::FieldSpec& field : form::fields())
        if (field.label_before == label)
            return &field;
    return nullptr;
}

// Writes SVG path commands in capitals, which take absolute coordinates. Each step reads only the
// points its kind uses, control points first and the end point last. A move to 3, 4, a line to 10,
// 4.5 and a close come out as M3 4L10 4.5Z; a command letter needs no space on either side.
void append_path_data(std::string& out, std::span<const drawing::PathStep> steps) {
    const auto point = [&](double x, double y) {
        append_number(out, x);
        out += ' ';
        append_number(out, y);
    };
    for (const drawing::PathStep& s : steps) {
        switch (s.step) {
        case drawing::Step::move:
            out += 'M';
            point(s.x1, s.y1);
            break;
        case drawing::Step::line:
            out += 'L';
            point(s.x1, s.y1);
            break;
        case drawing::Step::quad:
            out += 'Q';
            point(s.x1, s.y1);
            out += ' ';
            point(s.x2, s.y2);
            break;
        case drawing::Step::cubic:
            out += 'C';
            point(s.x1, s.y1);
            out += ' ';
            point(s.x2, s.y2);
            out += ' ';
            point(s.x3, s.y3);
            break;
        case drawing::Step::close:
            out += 'Z';
            break;
        }
    }
}

// The circuit as the window paints it (ui/images/picture.cpp): wires one pixel wide with
// square ends and miter joins limited at 4, nodes as outlined dots, letters filled non-zero.
void append_picture(std::string& html, const form::PictureSpec& picture) {
    // The view box has the same size as the element, so one unit of the drawing is one CSS pixel
    // unless a style sheet resizes it.
    html += "<svg id=\"";
    html += picture.name;
    html += "\" class=\"picture\" width=\"" + std::to_string(drawing::width) + "\" height=\"" +
            std::to_string(drawing::height) + "\" viewBox=\"0 0 " + std::to_string(drawing::width) +
            ' ' + std::to_string(drawing::height) +
            "\" aria-hidden=\"true\" focusable=\"false\">\n";
    // SVG paints in document order, so the ground has to be written before the shapes, and the
    // shapes keep their table's order.
    html += "<rect width=\"" + std::to_string(drawing::width) + "\" height=\"" +
            std::to_string(drawing::height) + "\" fill=\"" + css_colour(drawing::ground) + "\"/>\n";
    // What a shape's first means depends on its paint. For wires and letters it starts a run in
    // the shared step table: first 12 and count 5 take steps 12 to 16. For a node it is an index
    // into the dots, and count is not read.
    const std::span all_steps(drawing::steps);
    for (const drawing::Shape& shape : drawing::shapes) {
        switch (shape.paint) {
        case drawing::Paint::wire:
            html += "<path class=\"wire\" d=\"";
            append_path_data(html, all_steps.subspan(shape.first, shape.count));
            html += "\"/>\n";
            break;
        case drawing::Paint::node: {
            const drawing::Dot& dot = drawing::dots.at(shape.first);
            html += "<circle class=\"node\" cx=\"";
            append_number(html, dot.x);
            html += "\" cy=\"";
            append_number(html, dot.y);
            html += "\" r=\"";
            append_number(html, dot.radius);
            html += "\"/>\n";
            break;
        }
        case drawing::Paint::letters:
            html += "<path class=\"letters\" fill=\"" + css_colour(drawing::label) + "\" d=\"";
            append_path_data(html, all_steps.subspan(shape.first, shape.count));
            html += "\"/>\n";
            break;
        }
    }
    html += "</svg>\n";
}

// Fields and buttons in their tab order.
struct Focusable {
    // Exactly one of the two pointers is set. form_html() tests the field and takes the button
    // when that is null.
    int tab_index;
    const form::FieldSpec* field;
    const form::ButtonSpec* button;
};

// Panels are closed before the labels and controls are written, so all of them are siblings inside
// the main element. Their places therefore come from form_css() in window coordinates, not from
// nesting.
std::string form_html() {
    std::string html = "<main id=\"";
    html += form::window_name;
    html += "\" class=\"form\" aria-label=\"";
    append_escaped(html, form::caption);
    html += "\">\n";
    for (const form::PanelSpec& panel : form::panels()) {
        html += "<div id=\"";
        html += panel.name;
        html += "\" class=\"panel\" role=\"group\" aria-label=\"";
        append_escaped(html, panel.caption);
        html += "\"><span class=\"title\">";
        append_escaped(html, panel.caption);
        html += "</span></div>\n";
    }
    // In the table's order: a later label lies over an earlier one, as in the window.
    for (const form::LabelSpec& label : form::labels()) {
        // A label that names a field becomes a label element tied to the input by its id; the name
        // written here must equal the id given to that input further down. Other labels become
        // plain spans.
        const form::FieldSpec* names = field_named_by(label.name);
        html += names ? "<label" : "<span";
        html += " id=\"";
        html += label.name;
        html += "\" class=\"label ";
        html += label_class(label.style);
        html += ' ';
        html += alignment_class(label.alignment);
        html += '"';
        if (names) {
            html += " for=\"";
            html += calc::name(names->field);
            html += '"';
        } else {
            html += " aria-hidden=\"true\""; // the fields' names say their units
        }
        html += '>';
        append_escaped(html, label.caption);
        html += names ? "</label>\n" : "</span>\n";
    }
    std::vector<Focusable> focusable;
    for (const form::FieldSpec& field : form::fields())
        focusable.push_back({field.tab_index, &field, nullptr});
    for (const form::ButtonSpec& button : form::buttons())
        focusable.push_back({button.tab_index, nullptr, &button});
    // A browser moves focus in document order when no tabindex is given, so sorting the controls
    // is what sets the tab order. A field at 0, a button at 1 and a field at 2 are written in that
    // sequence although they come from two tables. The sort is not stable: controls sharing an
    // index would have no fixed order.
    std::ranges::sort(focusable, {}, &Focusable::tab_index);
    for (const Focusable& control : focusable) {
        if (control.field) {
            const calc::FieldInfo& info = calc::info(control.field->field);
            html += "<input id=\"";
            html += info.name;
            // The enumerator's number. web/module.cpp counts fields by the same enumeration, so
            // page and module have to be built from the same one.
            html += "\" class=\"field\" type=\"text\" data-field=\"" +
                    std::to_string(static_cast<int>(info.field)) + "\" value=\"";
            append_escaped(html, info.opening_text);
            html += "\" aria-label=\"";
            append_escaped(html, control.field->accessible_name);
            html += "\" autocomplete=\"off\" spellcheck=\"false\">\n";
        } else {
            html += "<button id=\"";
            html += control.button->name;
            // calculate() in web/module.cpp uses its argument as an index into calc::calculations,
            // so this number fits it only while that table follows the enumerators' order.
            html += "\" class=\"button\" type=\"button\" data-calculation=\"" +
                    std::to_string(static_cast<int>(control.button->runs)) +
                    "\" aria-description=\"";
            append_escaped(html, control.button->accessible_description);
            html += "\">";
            append_escaped(html, control.button->caption);
            html += "</button>\n";
        }
    }
    append_picture(html, form::picture());
    html += "</main>\n";
    return html;
}

// Each option carries the network's number as its value and the bare name in data-name, because
// the visible text has the element list added in brackets.
std::string network_options() {
    std::string html;
    for (const calc::NetworkInfo& network : calc::networks) {
        html += "<option value=\"" + std::to_string(static_cast<int>(network.network)) +
                "\" data-name=\"";
        append_escaped(html, network.name);
        html += "\">";
        append_escaped(html, network.name);
        html += " (";
        append_escaped(html, calc::element_list(network.network));
        html += ")</option>\n";
    }
    return html;
}

// The form's face (Liberation Sans) as the page brings it, subset and renamed; then the
// faces of similar metrics that the window would take after it.
std::string font_family() {
    // Families listed before Liberation Sans are dropped. From a list of A, Liberation Sans, B the
    // result is the page's own face, Liberation Sans, B, sans-serif. If it is not in the list, the
    // loop adds nothing and only the first and last remain.
    const auto faces = form::font_families();
    // The subset the page brings, then the faces the window would look for.
    std::string family = "\"" HALVERN_WEB_FACE "\", ";
    const auto shipped = std::ranges::find(faces, std::string_view("Liberation Sans"));
    for (auto face = shipped; face != faces.end(); ++face)
        family += '"' + std::string(*face) + "\", ";
    return family + "sans-serif";
}

std::string form_css() {
    const form::ClassicPalette& c = form::classic_colours;
    std::string css = ":root {\n";
    // Each name becomes a custom property, face being written as --face. A style sheet refers to
    // it by that name, so renaming one here means renaming it there too.
    const std::pair<std::string_view, form::Rgb> colours[] = {
        {"face", c.face},
        {"text", c.text},
        {"base", c.base},
        {"light", c.light},
        {"midlight", c.midlight},
        {"dark", c.dark},
        {"shadow", c.shadow},
        {"highlight", c.highlight},
        {"highlighted-text", c.highlighted_text},
        {"panel-caption", form::panel_caption_rgb},
        {"heading", form::heading_rgb},
    };
    for (const auto& [name, rgb] : colours)
        css += "    --" + std::string(name) + ": " + css_colour(rgb) + ";\n";
    css += "    --font-family: " + font_family() + ";\n";
    css += "    --font-pixels: " + std::to_string(form::font_pixels) + "px;\n";
    css += "    --large-font-pixels: " + std::to_string(form::large_heading_font_pixels) + "px;\n";
    css += "    --form-width: " + std::to_string(form::pixels(form::client_width)) + "px;\n";
    css += "    --form-height: " + std::to_string(form::pixels(form::client_height)) + "px;\n";
    css += "}\n";
    // The window is its own origin, hence 0, 0; the boxes below are measured from that corner.
    append_box_rule(css, form::window_name,
                    {0, 0, form::pixels(form::client_width), form::pixels(form::client_height)});
    // A panel's box is already in window coordinates, so it is passed as the window's child.
    // Passing the panel itself would match its own frame and add its corner twice: a left of 120
    // would become 240.
    for (const form::PanelSpec& panel : form::panels())
        append_box_rule(css, panel.name, window_box(form::Panel::window, panel.box));
    for (const form::LabelSpec& label : form::labels())
        append_box_rule(css, label.name, window_box(label.panel, label.box));
    for (const form::FieldSpec& field : form::fields())
        append_box_rule(css, calc::name(field.field), window_box(field.panel, field.box));
    for (const form::ButtonSpec& button : form::buttons())
        append_box_rule(css, button.name, window_box(button.panel, button.box));
    append_box_rule(css, form::picture().name,
                    window_box(form::Panel::window, form::picture().box));
    return css;
}

// The pointer leads into the one shared string, so the caller must copy the bytes out before it
// calls another export that writes, which replaces them.
const char* keep(std::string text) {
    written = std::move(text);
    return written.data();
}

} // namespace

extern "C" {

__attribute__((export_name("form_html"))) const char* export_form_html() {
    return keep(form_html());
}
__attribute__((export_name("form_css"))) const char* export_form_css() {
    return keep(form_css());
}
__attribute__((export_name("network_options"))) const char* export_network_options() {
    return keep(network_options());
}
// Counts bytes of UTF-8, not characters, and leaves out the closing null. It belongs to the latest
// writing call, so it is read after that call; before the first one it is 0.
__attribute__((export_name("text_size"))) std::size_t text_size() {
    return written.size();
}
}

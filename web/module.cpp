// The web page's module: the window's calculations (calc/, runtime/) on the page's fields. The
// page puts each field's text in, runs a calculation, and reads back the texts it wrote and the
// window's message when it failed, as the window shows them.
//
// web/, by file:
//   module.cpp       this module, compiled to WebAssembly and embedded in halvern.js
//   page_writer.cpp  the page's form from the window's tables, run when the page is built
//   make-page.mjs    writes the static folder from the two
//   halvern.js       the page's own script: loads the module, moves texts in and out
//   index.html, halvern.css   the page around the form, and how its controls look
//   subset-font.py   the form's face cut down to what the page shows
#include "calc/calculations.h"
#include "calc/exports.h"
#include "calc/fields.h"
#include "calc/response_plot.h"
#include "calc/spice_netlist.h"
#include "calc/touchstone.h"
#include "calc/two_port.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace {

namespace calc = halvern::calc;
namespace runtime = halvern::runtime;

// The page's fields as the calculations see them: the texts the page put in, and which of
// them a calculation replaced.
class PageFields final : public calc::FieldStore {
public:
    runtime::Result<std::string> text(calc::Field field) const override {
        return texts_[calc::index(field)];
    }
    runtime::Result<void> replace_text(calc::Field field, std::string_view text) override {
        texts_[calc::index(field)] = text;
        written_[calc::index(field)] = true;
        return {};
    }

    std::string& text_of(std::size_t field) { return texts_[field]; }
    bool was_written(std::size_t field) const { return written_[field]; }
    void forget_writes() { written_.fill(false); }

private:
    std::array<std::string, calc::field_table.size()> texts_;
    std::array<bool, calc::field_table.size()> written_{};
};

PageFields fields;
std::string failure;   // why the last calculation failed
std::string last_text; // the last text handed out, read through text_size()

const char* hand_out(std::string text) {
    last_text = std::move(text);
    return last_text.data();
}

bool is_field(int field) {
    return field >= 0 && static_cast<std::size_t>(field) < calc::field_table.size();
}

bool written_ok = false; // whether the last writer's text is the file, not why it failed

// The design that Z0 and F0 stand for, read as the circuit-elements button reads them.
runtime::Result<calc::Design> design() {
    const calc::Calculation synthesis = calc::Calculation::circuit_elements;
    calc::FieldValues given;
    for (const calc::Field input : calc::info(synthesis).inputs) {
        const runtime::Result<double> value =
            calc::input_number(synthesis, input, fields.text_of(calc::index(input)));
        if (!value)
            return value.error();
        given[input] = *value;
    }
    return calc::design_of(given[calc::Field::z0], given[calc::Field::f0]);
}

// A writer's text for the chosen network of the design: the file, or why there is none.
template <class Writer>
const char* write(int network, Writer writer) {
    written_ok = false;
    if (network < 0 || static_cast<std::size_t>(network) >= calc::networks.size())
        return hand_out("No such network.");
    const runtime::Result<calc::Design> made = design();
    if (!made)
        return hand_out(made.error().text());
    runtime::Result<std::string> text =
        writer(calc::networks[static_cast<std::size_t>(network)].network, *made);
    if (!text)
        return hand_out(text.error().text());
    written_ok = true;
    return hand_out(std::move(*text));
}

} // namespace

// The module has no error output: where libc++ and libc++abi would print a message and abort
// (a broken precondition, memory exhausted), the module traps, and imports no file functions
// for the message. __libcpp_verbose_abort is libc++'s hook for this; abort_message is
// libc++abi's own function of that name, which the linker then leaves out of its archive.
_LIBCPP_BEGIN_NAMESPACE_STD
void __libcpp_verbose_abort(const char*, ...) {
    __builtin_trap();
}
_LIBCPP_END_NAMESPACE_STD
extern "C" [[noreturn]] void abort_message(const char*, ...) {
    __builtin_trap();
}

extern "C" {

// Where the page writes a field's text of size bytes (UTF-8); null for no such field.
__attribute__((export_name("input_buffer"))) char* input_buffer(int field, std::size_t size) {
    if (!is_field(field))
        return nullptr;
    std::string& text = fields.text_of(static_cast<std::size_t>(field));
    text.assign(size, '\0');
    return text.data();
}

// Runs the calculation (calc::Calculation) on the texts put in: 0 when it succeeded, 1 when it
// failed and failure_message() says why. Either way was_written() tells which fields it
// replaced, as a failing recovery replaces F0 before it fails on Z0.
__attribute__((export_name("calculate"))) int calculate(int calculation) {
    fields.forget_writes();
    if (calculation < 0 || static_cast<std::size_t>(calculation) >= calc::calculations.size()) {
        failure = "No such calculation.";
        return 1;
    }
    const runtime::Result<void> done =
        calc::calculations[static_cast<std::size_t>(calculation)].run(fields);
    failure = done ? std::string() : done.error().text();
    return done ? 0 : 1;
}

__attribute__((export_name("failure_message"))) const char* failure_message() {
    return hand_out(failure);
}

__attribute__((export_name("was_written"))) int was_written(int field) {
    return is_field(field) && fields.was_written(static_cast<std::size_t>(field));
}

// The field's text, as the last calculation left it.
__attribute__((export_name("field_text"))) const char* field_text(int field) {
    return hand_out(is_field(field) ? fields.text_of(static_cast<std::size_t>(field)) : "");
}

// The chosen network's |S21| and |S11| over 0.1 F0 to 3 F0, as halvern-cli plot draws it.
__attribute__((export_name("response_plot"))) const char* response_plot(int network) {
    return write(network, [](calc::Network chosen, const calc::Design& design) {
        const calc::Network shown[] = {chosen};
        return calc::response_plot(shown, design, calc::default_grid(design.f0));
    });
}

// The network as a SPICE subcircuit, as halvern-cli netlist --subckt writes it.
__attribute__((export_name("spice_subcircuit"))) const char* spice_subcircuit(int network) {
    return write(network, [](calc::Network chosen, const calc::Design& design) {
        return runtime::Result<std::string>(calc::spice_subcircuit(chosen, design));
    });
}

// Its S-parameters over 0.1 F0 to 3 F0, as halvern-cli touchstone writes them.
__attribute__((export_name("touchstone"))) const char* touchstone(int network) {
    return write(network, [](calc::Network chosen, const calc::Design& design) {
        return calc::touchstone(chosen, design, calc::default_grid(design.f0));
    });
}

// Whether the last writer's text is its file (1) or why it could not be written (0).
__attribute__((export_name("written_ok"))) int export_written_ok() {
    return written_ok ? 1 : 0;
}

__attribute__((export_name("text_size"))) std::size_t text_size() {
    return last_text.size();
}
}

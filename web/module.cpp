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
#include "calc/fields.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

__attribute__((export_name("text_size"))) std::size_t text_size() {
    return last_text.size();
}
}

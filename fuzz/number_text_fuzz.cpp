// The conversion against the C library's strtod in the C locale (this program never sets a
// locale), on any bytes:
// - a text the conversion accepts is one strtod reads wholly, and both give the same double to
//   the bit, the sign of zero and underflow to a subnormal or zero included;
// - a text of decimal characters alone is accepted exactly when strtod reads it wholly to a
//   finite value, and is an overflow exactly when strtod gives HUGE_VAL with ERANGE;
// - any other text that strtod reads wholly (hexadecimal, "inf", "nan")
//   is not-a-number;
// - a number read and shown again stays within half a unit of the shown place.
#include "calc/fields.h"
#include "fuzz/checks.h"
#include "runtime/error.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace halvern;

// What strtod skips before a number in the C locale, and the conversion takes around one.
constexpr char blanks[] = " \t\r\n\v\f";

struct Strtod {
    double value;
    bool out_of_range;
};

// strtod's reading of the text without the trailing blanks that the conversion allows, if it
// reads all of it.
std::optional<Strtod> strtod_wholly(std::string_view text) {
    while (!text.empty() && std::string_view(blanks).find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(terminated.c_str(), &end);
    const bool out_of_range = errno == ERANGE;
    if (end == terminated.c_str() || end != terminated.c_str() + terminated.size())
        return std::nullopt;
    return Strtod{value, out_of_range};
}

// Without letters strtod can read nothing but the conversion's own form.
bool only_decimal_characters(std::string_view text) {
    return text.find_first_not_of(std::string("0123456789+-.eE") + blanks) ==
           std::string_view::npos;
}

bool same_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Strtod> reference = strtod_wholly(text);
    const bool decimal = only_decimal_characters(text);
    const runtime::Result<double> read = calc::to_number(calc::Field::f0, text);
    if (!read) {
        const runtime::Error& error = read.error();
        fuzzing::require(error.text().starts_with("F0 "), "the message names the field", text);
        if (error.kind == runtime::ErrorKind::overflow) {
            fuzzing::require(reference && reference->out_of_range && std::isinf(reference->value),
                             "overflow where strtod gives HUGE_VAL and ERANGE", text);
            return 0;
        }
        fuzzing::require(error.kind == runtime::ErrorKind::not_a_number,
                         "only not-a-number or overflow", text);
        fuzzing::require(!decimal || !reference, "rejects only what strtod cannot read", text);
        return 0;
    }
    const double value = *read;
    fuzzing::require(reference.has_value(), "accepts only what strtod reads wholly", text);
    fuzzing::require(decimal, "accepts only decimal characters", text);
    fuzzing::require(same_bits(value, reference->value), "the value strtod gives", text);
    fuzzing::require(std::isfinite(value), "a finite number", text);
    fuzzing::require_shown_and_read_back(value);
    return 0;
}

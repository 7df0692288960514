// Any bytes either read as a finite double or raise not-a-number or overflow; a number read
// and shown again stays within half a unit of the shown place.
#include "checks.h"
#include "runtime_error.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvern;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    try {
        value = runtime::to_double(text, {"F0", "1.88"});
    } catch (const runtime::RuntimeError& error) {
        fuzzing::require(error.kind() == runtime::ErrorKind::not_a_number ||
                             error.kind() == runtime::ErrorKind::overflow,
                         "only not-a-number or overflow", text);
        fuzzing::require(std::string_view(error.what()).starts_with("F0 \""),
                         "the message names the field", text);
        return 0;
    }
    fuzzing::require(std::isfinite(value), "a finite number", text);
    for (const runtime::DisplayPattern& pattern : {runtime::two_decimals, runtime::one_decimal}) {
        const std::string shown = runtime::format(value, pattern);
        fuzzing::require_display_shape(shown, pattern);
        fuzzing::require_reads_back(value, shown, pattern);
    }
    return 0;
}

// Any finite double under either pattern gives text of the pattern's shape that reads back to
// the value within half a unit of the last place.
#include "fuzz/checks.h"

#include <bit>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvern;
    if (size < sizeof(double))
        return 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    const double value = std::bit_cast<double>(bits);
    if (!std::isfinite(value))
        return 0;
    fuzzing::require_shown_and_read_back(value);
    return 0;
}

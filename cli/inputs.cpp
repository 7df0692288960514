/*
 * Expands all occurrences of one number option into a single list of doubles, in the order given,
 * with a sweep contributing each of its values. Faults leave by two routes: a text that cannot be
 * read as a number comes back as an Error, while a malformed or too long sweep throws a
 * UsageError. A sweep is counted in integers when its three parts are short decimals, and in
 * doubles with a small tolerance otherwise.
 */
#include "cli/inputs.h"

#include "calc/exports.h"
#include "cli/arguments.h"
#include "runtime/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace halvern::cli {
namespace {

// A text's number as the window reads it; but where the window would take a text that is not
// zero, like 1e-400, as the 0 it underflows to and then speak of a zero, say what happened.
runtime::Result<double> number_of(calc::Calculation calculation, calc::Field field,
                                  std::string_view text) {
    const runtime::Result<double> number = calc::input_number(calculation, field, text);
    // Failures and numbers other than zero pass through unchanged; only a zero needs a second
    // look.
    if (!number || *number != 0.0)
        return number;
    // The exponent is cut off because its digits say nothing about zero. "1e-400" leaves "1", so
    // its zero came from underflow; "0.00e5" leaves no digit but 0 and is a true zero.
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    if (mantissa.find_first_of("123456789") == std::string_view::npos)
        return number;
    const calc::FieldInfo& about = calc::info(field);
    return runtime::Error{runtime::ErrorKind::overflow,
                          std::string(about.quantity) + " \"" + runtime::quoted_for_message(text) +
                              "\" is too small for a double, which takes it as 0; enter a larger " +
                              std::string(about.quantity) + ", like " +
                              std::string(calc::example(field)) + '.',
                          {}}
        .in_context(calc::info(calculation).not_calculated);
}

// Up to 2^53 a double holds every integer exactly.
constexpr std::int64_t exact_integers = std::int64_t{1} << 53;

// start:stop:step in units of the finest decimal among them, when all three are short decimals:
// then every value is exactly the double its decimal text reads as, and the stop is reached
// exactly or not at all.
struct DecimalSweep {
    // 1:3:0.5 becomes 10, 30 and 5 with a unit of 10.
    std::int64_t start, stop, step;
    double unit; // 10^decimals
};

// Gives nothing when a part is no short decimal or grows too large in the common unit; expand then
// works in doubles.
std::optional<DecimalSweep> decimal_sweep(std::string_view start, std::string_view stop,
                                          std::string_view step) {
    const std::optional<runtime::ShortDecimal> parts[] = {
        runtime::short_decimal(start), runtime::short_decimal(stop), runtime::short_decimal(step)};
    int decimals = 0;
    for (const auto& part : parts) {
        if (!part)
            return std::nullopt;
        decimals = std::max(decimals, part->decimals);
    }
    std::int64_t scaled[3];
    for (std::size_t i = 0; i < 3; ++i) {
        scaled[i] = parts[i]->digits;
        for (int d = parts[i]->decimals; d < decimals; ++d) {
            // Tested before multiplying, so the product stays below 2^53 and cannot overflow.
            if (scaled[i] >= exact_integers / 10 || scaled[i] <= -exact_integers / 10)
                return std::nullopt;
            scaled[i] *= 10;
        }
    }
    double unit = 1.0;
    for (int d = 0; d < decimals; ++d)
        unit *= 10.0; // exact up to 10^22
    return DecimalSweep{scaled[0], scaled[1], scaled[2], unit};
}

} // namespace

runtime::Result<Inputs> expand(calc::Calculation calculation, calc::Field field,
                               std::string_view option, std::span<const std::string> occurrences) {
    Inputs inputs;
    // A repeated option counts as swept even if each occurrence is a single number, and so does a
    // sweep of one value, such as 1:1:1.
    inputs.swept = occurrences.size() > 1;
    for (const std::string& text : occurrences) {
        const std::size_t first = text.find(':');
        if (first == std::string::npos) {
            const runtime::Result<double> value = number_of(calculation, field, text);
            if (!value)
                return value.error();
            inputs.values.push_back(*value);
            continue;
        }
        // Only builds the error, so that each throw stands visibly where the check fails.
        const auto malformed = [&](std::string_view why) {
            return UsageError(std::string(option) + ' ' + quoted(text) + ' ' + std::string(why));
        };
        const std::size_t second = text.find(':', first + 1);
        // Exactly two colons make a sweep: "1:3" and "1:2:3:4" are both refused.
        if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
            throw malformed("is neither a number nor a sweep; give one number, or "
                            "start:stop:step like 1:3:0.5.");
        const std::string_view parts[] = {
            std::string_view(text).substr(0, first),
            std::string_view(text).substr(first + 1, second - first - 1),
            std::string_view(text).substr(second + 1)};
        double ends[3];
        for (std::size_t i = 0; i < 3; ++i) {
            const runtime::Result<double> value = number_of(calculation, field, parts[i]);
            if (!value)
                return value.error();
            ends[i] = *value;
        }
        const auto [start, stop, step] = ends;
        const auto never_reaches = [&] {
            return malformed("never reaches its stop; give a step that goes from start towards "
                             "stop, like 1:3:0.5 or 3:1:-0.5.");
        };
        const auto too_many = [&] {
            return malformed("has more than " + std::to_string(most_results) +
                             " values; give a larger step.");
        };
        // Zero is tested first, as it cannot divide. A negative quotient means that the step leads
        // away from stop: 1:3:-0.5 gives -4. Equal ends give 0 and pass with any other step.
        if (step == 0.0 || (stop - start) / step < 0.0)
            throw never_reaches();
        if (const auto decimal = decimal_sweep(parts[0], parts[1], parts[2])) {
            // The quotient is not negative here, so the division counts whole steps. 1:3:0.5 gives
            // 20 / 5 = 4 intervals and five values; 1:2.9:0.5 gives 19 / 5 = 3 and ends at 2.5.
            const std::int64_t intervals = (decimal->stop - decimal->start) / decimal->step;
            // There is one value more than there are intervals, hence >=. Checking before the
            // reserve keeps a huge sweep from claiming memory.
            if (intervals >= static_cast<std::int64_t>(most_results))
                throw too_many();
            inputs.values.reserve(inputs.values.size() + static_cast<std::size_t>(intervals) + 1);
            for (std::int64_t i = 0; i <= intervals; ++i)
                inputs.values.push_back(static_cast<double>(decimal->start + i * decimal->step) /
                                        decimal->unit);
        } else {
            // A step that lands on the stop within rounding includes it.
            const double intervals = std::floor((stop - start) / step + 1e-9);
            // Written as a negation so that NaN is refused along with infinity; converting either
            // to an integer would be undefined.
            if (!(intervals < static_cast<double>(most_results)))
                throw too_many();
            const auto n = static_cast<std::size_t>(intervals);
            // Each value is start plus a multiple of the step, so rounding errors do not add up
            // along the sweep.
            for (std::size_t i = 0; i <= n; ++i) {
                // As a user would type it: 0.3 - 0.1 is 0.2, not 0.19999999999999998.
                double value = calc::as_decimal(start + static_cast<double>(i) * step);
                // A last value within a billionth of a step of stop becomes stop itself.
                if (i == n && std::fabs(value - stop) <= 1e-9 * std::fabs(step))
                    value = stop;
                inputs.values.push_back(value);
            }
        }
        inputs.swept = true;
    }
    // The checks above limit one sweep at a time; this one limits the sum over all occurrences,
    // single numbers included.
    if (inputs.values.size() > most_results)
        throw UsageError(std::string(option) + " gives more than " + std::to_string(most_results) +
                         " values; give fewer.");
    return inputs;
}

} // namespace halvern::cli

/*
 * Writes a network's S-parameters as Touchstone text: comment lines, the option line with the
 * reference impedance, then one line of nine numbers for each grid frequency. A frequency that
 * cannot be computed discards the whole text and returns an error.
 */
#include "calc/touchstone.h"

namespace halvern::calc {

runtime::Result<std::string> touchstone(Network network, const Design& design,
                                        const FrequencyGrid& grid) {
    std::string file = title_line("!", network, design);
    file.reserve(file.size() + 160 + grid.points * 200);
    file += "! S-parameters of the ideal elements, from their ABCD matrices.\n# GHZ S RI R ";
    append_shortest(file, design.z0);
    file += "\n! GHz ReS11 ImS11 ReS21 ImS21 ReS12 ImS12 ReS22 ImS22\n";
    for (std::size_t i = 0; i < grid.points; ++i) {
        const double ghz = frequency_at(grid, i);
        const std::optional<SParameters> s = s_parameters(network, design.elements, design.z0, ghz);
        if (!s)
            return out_of_range(ghz);
        append_shortest(file, ghz);
        // S21 comes before S12 because Touchstone orders two-port data that way, unlike files with
        // more ports.
        for (const Complex& value : {s->s11, s->s21, s->s12, s->s22}) {
            // + 0.0 writes a zero without its sign.
            file += ' ';
            append_shortest(file, value.real() + 0.0);
            file += ' ';
            append_shortest(file, value.imag() + 0.0);
        }
        file += '\n';
    }
    return file;
}

} // namespace halvern::calc

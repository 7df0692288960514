// The console program over fuzzed command lines (one argument per line, at most 16): it ends
// with status 0, 1 or 2; on failure with one line on stderr that names the program and nothing
// on stdout, on success with output and a quiet stderr; and a successful csv has as many columns
// in every row as in its header.
#include "cli/program.h"
#include "fuzz/checks.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using halvern::fuzzing::require;

void check_csv(std::string_view csv) {
    std::size_t columns = 0;
    bool header = true;
    while (!csv.empty()) {
        const std::size_t end = csv.find('\n');
        require(end != std::string_view::npos, "every csv row ends with a newline", csv);
        const auto commas =
            static_cast<std::size_t>(std::count(csv.begin(), csv.begin() + end, ','));
        if (header)
            columns = commas;
        require(commas == columns, "every csv row has the header's columns", csv.substr(0, end));
        header = false;
        csv.remove_prefix(end + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args{"halvern-cli"};
    for (std::size_t start = 0; start <= input.size() && args.size() <= 16;) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        args.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str()); // an argument ends at its first NUL, as a real one would
    std::ostringstream out, err;
    const int status = halvern::cli::run(argv, out, err);
    const std::string output = out.str(), message = err.str();

    require(status == 0 || status == 1 || status == 2, "the status is 0, 1 or 2", message);
    if (status == 0) {
        require(!output.empty(), "success writes something", input);
        require(message.empty(), "success writes nothing on stderr", message);
        if (output.starts_with("Z0_ohms,F0_GHz,Ls_nH,") ||
            output.starts_with("Ls_nH,Cp_pF,F0_GHz,"))
            check_csv(output);
    } else {
        require(output.empty(), "a failure writes nothing on stdout", output);
        require(message.starts_with("halvern-cli: "), "a failure names the program", message);
        require(message.ends_with('\n') && std::count(message.begin(), message.end(), '\n') == 1,
                "a failure writes one line", message);
    }
    return 0;
}

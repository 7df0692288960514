// The console program run through its entry point, as the tests call it.
#pragma once

#include "cli/program.h"

#include <sstream>
#include <string>
#include <vector>

namespace halvern::test_support {

struct Outcome {
    int status;
    std::string out, err;
};

// args after the program's name.
inline Outcome cli(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"halvern-cli"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    std::ostringstream out, err;
    const int status = cli::run(argv, out, err);
    return {status, out.str(), err.str()};
}

// The command line as a shell would take it, for messages.
inline std::string shown(const std::vector<std::string>& args) {
    std::string line = "halvern-cli";
    for (const std::string& arg : args)
        line += " '" + arg + "'";
    return line;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace halvern::test_support

// The console program's help, man page and bash completion against calc's tables: every unit
// they give a field, every network they name and the elements they list for it are the tables'
// own, so that a unit or a network changed in calc/ and not in the texts fails here.
#include "calc/fields.h"
#include "calc/two_port.h"
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using halvern::calc::Field;

const halvern::calc::FieldInfo* quantity_named(const std::string& name) {
    for (const auto& about : halvern::calc::field_table)
        if (about.quantity == name)
            return &about;
    return nullptr;
}

const halvern::calc::FieldInfo* option_named(const std::string& option) {
    for (const auto& about : halvern::calc::field_table)
        if (halvern::cli::option_for(about.field) == option)
            return &about;
    return nullptr;
}

std::string lower(std::string text) {
    return halvern::cli::lower_case(text);
}

// The checks on a text with its markup taken out and its blanks collapsed; placeholder matches
// an option and the name of its value.
void expect_the_tables_in(const std::string& text, const std::regex& placeholder,
                          const std::string& what) {
    std::set<Field> with_unit, with_placeholder;
    // "Z0 (ohms)"
    static const std::regex quantity_unit(R"((\w+) \(([A-Za-z]+)\))");
    for (std::sregex_iterator m(text.begin(), text.end(), quantity_unit), end; m != end; ++m)
        if (const auto* about = quantity_named((*m)[1])) {
            EXPECT_EQ((*m)[2].str(), about->unit) << what << ": " << m->str();
            with_unit.insert(about->field);
        }
    // The option's value named by its unit.
    for (std::sregex_iterator m(text.begin(), text.end(), placeholder), end; m != end; ++m)
        if (const auto* about = option_named((*m)[1])) {
            EXPECT_EQ(lower((*m)[2]), lower(std::string(about->unit))) << what << ": " << m->str();
            with_placeholder.insert(about->field);
        }
    for (const Field field : {Field::z0, Field::f0, Field::Ls, Field::Cp}) {
        const std::string quantity(halvern::calc::info(field).quantity);
        EXPECT_TRUE(with_unit.contains(field)) << what << " gives " << quantity << " no unit";
        EXPECT_TRUE(with_placeholder.contains(field))
            << what << " gives " << halvern::cli::option_for(field) << " no unit";
    }
    // "pi3 (Cp, Ls, Cp)"
    for (const auto& network : halvern::calc::networks) {
        const std::string name(network.name);
        EXPECT_TRUE(std::regex_search(text, std::regex("\\b" + name + "\\b")))
            << what << " does not name " << name;
        const std::size_t at = text.find(name + " (");
        if (at != std::string::npos) {
            const std::size_t open = at + name.size() + 2;
            EXPECT_EQ(text.substr(open, text.find(')', open) - open),
                      halvern::calc::element_list(network.network))
                << what << ": " << name;
        }
    }
}

std::string collapsed(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

TEST(cli_texts, the_help_gives_the_tables_units_and_networks) {
    // "--z0 OHMS"
    expect_the_tables_in(collapsed(std::string(halvern::cli::help_text())),
                         std::regex(R"((--\w+) ([A-Z]+)\b)"), "--help");
}

#ifndef _WIN32
std::string file_text(const char* path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
#endif

TEST(cli_texts, the_man_page_gives_the_tables_units_and_networks) {
#ifdef _WIN32
    GTEST_SKIP() << "the man page is checked by the build for Linux";
#else
    const std::string page = file_text(HALVERN_CLI_MAN_PAGE);
    // An option's value is in italics: ".B \-\-z0" then ".I ohms", or '.BI \-\-z0 " ohms"'. It
    // is marked <ohms>; then the rest of the markup goes: requests at the start of lines, font
    // changes, quotes, "\-".
    std::string text = std::regex_replace(page, std::regex(R"(\n\.I (\w+))"), " <$1>");
    text = std::regex_replace(text, std::regex(R"re((\\-\\-\w+) " (\w+)")re"), "$1 <$2>");
    text = std::regex_replace(text, std::regex(R"((^|\n)\.[A-Z]+ ?)"), "$1");
    text = std::regex_replace(text, std::regex(R"(\\f[A-Z]|\\\(lq|\\\(rq|")"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\~)"), " ");
    expect_the_tables_in(collapsed(text), std::regex(R"((--\w+) <([A-Za-z]+)>)"), "the man page");
#endif
}

TEST(cli_texts, the_bash_completion_offers_every_network) {
#ifdef _WIN32
    GTEST_SKIP() << "the completion is checked by the build for Linux";
#else
    const std::string completion = file_text(HALVERN_CLI_COMPLETION);
    for (const auto& network : halvern::calc::networks)
        EXPECT_TRUE(
            std::regex_search(completion, std::regex("[ ']" + std::string(network.name) + "[ ']")))
            << "the completion does not offer " << network.name;
#endif
}

} // namespace

#include "support/ordinal_table.h"

#include <fstream>
#include <sstream>

namespace mbkit::test {

namespace {

// Calls row(line, section) for every non-empty line without its comment;
// section is "" for the numbered rows.
template <typename Row>
void read_lines(Row row) {
    std::ifstream in(MBKIT_ORDINALS_PATH);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string word;
        if (!(fields >> word)) continue;
        if (word.size() > 2 && word.front() == '[' && word.back() == ']') {
            section = word.substr(1, word.size() - 2);
            continue;
        }
        row(line, section);
    }
}

}  // namespace

std::vector<OrdinalRow> read_ordinal_table() {
    std::vector<OrdinalRow> rows;
    read_lines([&](const std::string &line, const std::string &section) {
        std::istringstream fields(line);
        OrdinalRow row;
        if (section.empty() && fields >> row.ordinal >> row.name) rows.push_back(row);
    });
    return rows;
}

std::vector<std::string> read_ordinal_section(const std::string &wanted) {
    std::vector<std::string> names;
    read_lines([&](const std::string &line, const std::string &section) {
        std::istringstream fields(line);
        std::string name;
        if (section == wanted && fields >> name) names.push_back(name);
    });
    return names;
}

}  // namespace mbkit::test

// The checked-in ordinal table, read by the export tests.
#pragma once

#include <string>
#include <vector>

namespace mbkit::test {

struct OrdinalRow {
    unsigned ordinal;
    std::string name;
};

// The numbered rows.
std::vector<OrdinalRow> read_ordinal_table();

// The names of an unnumbered section ("by-name" or "posix").
std::vector<std::string> read_ordinal_section(const std::string &section);

}  // namespace mbkit::test

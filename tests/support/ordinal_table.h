// The checked-in ordinal table, read by the export tests.
#pragma once

#include <string>
#include <vector>

namespace mbkit::test {

struct OrdinalRow {
    unsigned ordinal;
    std::string name;
};

std::vector<OrdinalRow> read_ordinal_table();

}  // namespace mbkit::test

/*
 * Parses the file at MBKIT_ORDINALS_PATH into rows in file order; a file that cannot be opened
 * gives an empty vector.
 */
#include "support/ordinal_table.h"

#include <fstream>
#include <sstream>

namespace mbkit::test {

std::vector<OrdinalRow> read_ordinal_table() {
    std::vector<OrdinalRow> rows;
    std::ifstream in(MBKIT_ORDINALS_PATH);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        OrdinalRow row;
        // Blank and comment-only lines fail this extraction and are dropped.
        if (fields >> row.ordinal >> row.name) rows.push_back(row);
    }
    return rows;
}

}  // namespace mbkit::test

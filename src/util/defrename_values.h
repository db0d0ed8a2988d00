// Values spread over several lines of a definition file: collecting them
// into one text and writing them back wrapped at 255 bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/defrename_text.h"

namespace mbkit::defrename {

enum class ValueKind {
    Field,  // set-field, push-field: lines carry a field id and a backslash
    Open,   // open-input, open-output: consecutive lines with the same prefix
};

// A collected value: the whole text (prefix included, no line ending), the
// ending of its first line (for the pieces written in between) and of its
// last line (for the last piece).
struct Value {
    std::string text;
    std::string first_ending;
    std::string last_ending;
};

// Collects the value starting at lines[index] (whose prefix is prefix) and
// advances index past its last line. Nothing for a Field continuation without
// a backslash after its prefix (the whole rename then fails).
std::optional<Value> collect_value(const std::vector<Line> &lines, std::size_t &index,
                                   const std::string &prefix, ValueKind kind);

// The lines that write value back, wrapped at 255 bytes.
std::vector<Line> wrap_value(const Value &value, std::size_t prefix_length, ValueKind kind);

}  // namespace mbkit::defrename

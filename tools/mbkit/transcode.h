// The conversion of one input stream by mbkit convert: through the library's
// engine for the pairs it converts (with an ICU transcoder beside it that
// finds what the engine would replace silently), through ICU alone for every
// other pair (two single-byte codesets, the Unicode forms with their byte
// order marks, the names whose repertoire the registry lacks).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "codeset_names.h"
#include "icu_transcoder.h"

namespace mbkit::tool {

struct Plan {
    ToolCodeset from, to;
    bool library = false;       // the engine converts; ICU only checks
    const char *check_to = "";  // the target the ICU side converts into
    bool fallback = false;      // the check accepts ICU's fallback mappings
    bool strict = true;         // stop at the first problem (else replace and count)
    bool count = true;          // without strict: count the problems (false: no check at all)
};

// How the tool converts from into to.
Plan plan_conversion(const ToolCodeset &from, const ToolCodeset &to, bool strict);

struct Outcome {
    bool read_failed = false;
    bool write_failed = false;
    bool stopped = false;    // strict mode met a problem: log().first
    std::string open_error;  // a converter ICU could not open
    ProblemLog log;
};

using ProgressFn = std::function<void(uint64_t consumed)>;

// Converts everything in, writing to out.
Outcome transcode(FILE *in, FILE *out, const Plan &plan, const ProgressFn &progress);

}  // namespace mbkit::tool

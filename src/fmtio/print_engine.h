// The print engine: the format walk over a sink.
#pragma once

#include "fmtio/print_sink.h"
#include "fmtio/print_spec.h"

namespace mbkit::fmtio {

// Formats into the sink: literal text between directives as one piece
// each, every directive through fmt_parse_spec and emit_segments, %n stored
// from the running total. Stops at a negative sink result (returning the
// total so far) and at a directive cut off by the end of the format.
// Keeps no state between calls; the number formatter, if a floating-point
// conversion needed one, is deleted before it returns. The caller has run
// the lazy initialisation guard of the native codeset.
int fmt_print(fmt_sink sink, void *context, const char *format, ArgCursor &args);

}  // namespace mbkit::fmtio

// Emission of a conversion record as its fixed segment sequence.
#include "fmtio/print_emit.h"

namespace mbkit::fmtio {

int fmt_emit(fmt_sink sink, void *context, const fmt_spec &spec) {
    return emit_segments(PointerSink{sink, context}, spec);
}

}  // namespace mbkit::fmtio

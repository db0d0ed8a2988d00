// Field-by-field mappings between the narrow records callers hold and the
// wide records the wide routines fill. Each texts' bound is its field's size.
#pragma once

#include "mbkit/wintypes.h"
#include "osbridge/wide_string_holder.h"

namespace mbkit::osbridge {

// Find record: every number copied, the name converted (bound 260), the
// short name converted (bound 14; empty when it does not fit). False when
// the name did not fit.
bool find_record_back(const WIN32_FIND_DATAW &wide, WIN32_FIND_DATAA &narrow);

// Version record: the wide record to hand the routine for the caller's
// declared size (148: the basic record of 276 bytes; else the extended one
// of 284 bytes), and the copy back. The extended fields are written only
// when the caller's declared size covers them. False when the service-pack
// text did not fit its 128 bytes.
void prepare_version_record(const OSVERSIONINFOA &narrow, OSVERSIONINFOEXW &wide);
bool version_record_back(const OSVERSIONINFOEXW &wide, OSVERSIONINFOA &narrow);

// Font description: the five numbers, the eight bytes, the face name
// (bound 32). False when the face name did not fit.
bool font_record_back(const LOGFONTW &wide, LOGFONTA &narrow);

// Startup record: numbers and handles copied, the three texts converted
// into writable copies held by the three holders.
struct StartupTexts {
    WideStringHolder reserved, desktop, title;
};
void startup_record_in(const STARTUPINFOA &narrow, STARTUPINFOW &wide, StartupTexts &texts);

}  // namespace mbkit::osbridge

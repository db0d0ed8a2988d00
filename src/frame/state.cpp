// The process-wide variables and the utf8 mode switch.
#include "frame/state.h"

#include "mbkit/mode.h"

namespace mbkit::frame {

bool g_utf8_mode = false;
CRITICAL_SECTION g_catalog_lock;
CRITICAL_SECTION g_datefmt_lock;
void *g_datefmt_table = nullptr;

}  // namespace mbkit::frame

extern "C" MBKIT_API void u8setmode(unsigned char on) {
    mbkit::frame::g_utf8_mode = on != 0;
}

// What every u8 wrapper file includes: utf8 mode, the seam, the holder and
// the helpers for text results, and the public declarations.
#pragma once

#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/osbridge.h"
#include "osbridge/text_results.h"
#include "osbridge/utf16_text.h"
#include "osbridge/wide_string_holder.h"

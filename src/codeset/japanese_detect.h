// The Japanese encoding detector over a stream.
#pragma once

#include <cstdio>

namespace mbkit::legacy {

// 0 nothing decisive, 3 ISO-2022-JP, 4 EUC-JP, 5 Shift_JIS, 6 EUC-JP or
// Shift_JIS (the codeset ids).
int detect_japanese(FILE *stream);

}  // namespace mbkit::legacy

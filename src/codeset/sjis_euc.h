// Measuring functions of the Japanese legacy encodings.
#pragma once

namespace mbkit::legacy {

int sjis_length_in_euc(const char *s);  // strlen(sjis_to_euc(s))
int euc_length_in_sjis(const char *s);  // strlen(euc_to_sjis(s))
int euc_lead_length(const char *p);     // 0 null/NUL, 2, 3, 1, or -1
int sjis_lead_length(const char *p);    // 0 null/NUL, 2, 1, or -1

}  // namespace mbkit::legacy

// The character-length routines of the descriptors: the legacy length rules.
#include "codeset/char_length_rules.h"
#include "codeset/registry.h"

namespace mbkit::codeset {

// The rules are inline; these wrappers give each one an external function that a descriptor can
// call as char_length.
int char_length_single(const char *p, uint64_t avail) {
    return rules::single(p, avail);
}
int char_length_euc_jp(const char *p, uint64_t avail) {
    return rules::euc_jp(p, avail);
}
int char_length_shift_jis(const char *p, uint64_t avail) {
    return rules::shift_jis(p, avail);
}
int char_length_euc_2byte(const char *p, uint64_t avail) {
    return rules::euc_2byte(p, avail);
}
int char_length_big5(const char *p, uint64_t avail) {
    return rules::big5(p, avail);
}
// A lone 8E with avail 1 gives 4, telling the caller that three more bytes are needed.
int char_length_euc_tw(const char *p, uint64_t avail) {
    return rules::euc_tw(p, avail);
}
int char_length_korean_unified(const char *p, uint64_t avail) {
    return rules::korean_unified(p, avail);
}
// Leads have gaps: D4 to D7 give -1, as does DF.
int char_length_korean_combined(const char *p, uint64_t avail) {
    return rules::korean_combined(p, avail);
}

}  // namespace mbkit::codeset

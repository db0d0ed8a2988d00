// The table of Shift_JIS IBM extensions, generated from ICU's Shift_JIS.
#include "codeset/sjis_ibm_ext.h"

namespace mbkit::legacy {

namespace {
#include "codeset/sjis_ibm_ext_table.inc"
}  // namespace

std::uint16_t ibm_ext_to_euc(unsigned lead, unsigned trail) {
    if (lead < kIbmFirstLead || lead > kIbmLastLead || trail < 0x40 || trail > 0xFC)
        return kEucSubstitute;
    const std::uint16_t euc = kIbmExtToEuc[lead - kIbmFirstLead][trail - 0x40];
    return euc != 0 ? euc : kEucSubstitute;
}

}  // namespace mbkit::legacy

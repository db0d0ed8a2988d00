// An ICU converter owned by a unique_ptr, and one that stops at every
// problem: the callbacks of both directions report illegal, irregular and
// unassigned sequences instead of substituting.
#pragma once

#include <unicode/ucnv.h>

#include <memory>

namespace mbkit::icu_converters {

struct CloseConverter {
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, CloseConverter>;

// The converter for name with both callbacks set to stop, or null when ICU
// cannot open it.
inline Converter open_stopping(const char *name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter cnv(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    ucnv_setToUCallBack(cnv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(cnv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return U_SUCCESS(status) ? std::move(cnv) : nullptr;
}

}  // namespace mbkit::icu_converters

/*
 * Converts bytes in two steps through UTF-16: feed decodes a piece of at most 4096 units into
 * units_, with each unit's input offset in offsets_, and from_unicode encodes that piece and
 * appends it to the caller's string. ICU calls back at a problem, and the callbacks work out its
 * byte offset and line from call_start_, call_base_, offsets_ and lines_. Input must therefore be
 * fed in order, and open_error checked before the first feed.
 */
#include "icu_transcoder.h"

#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <cstdio>

namespace mbkit::tool {

namespace {

// ICU also runs the callbacks when a converter is reset or closed. Those calls must not touch the
// context, as the object's later members are already destroyed when the converters go.
bool is_problem(UConverterCallbackReason reason) {
    return reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR;
}

std::string hex_bytes(const std::string &bytes) {
    std::string s;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%s%02x", s.empty() ? "" : " ", c);
        s += buf;
    }
    return s;
}

}  // namespace

IcuTranscoder::IcuTranscoder(const char *from, const char *to, Mode mode, bool fallback)
    : mode_(mode) {
    from_ = icu_converters::open_stopping(from);
    if (from_ == nullptr) {
        open_error_ = from;
        return;
    }
    to_ = icu_converters::open_stopping(to);
    if (to_ == nullptr) {
        open_error_ = to;
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Both converters keep this pointer for their callbacks, so the object must stay where it was
    // built.
    ucnv_setToUCallBack(from_.get(), on_to_unicode, this, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(to_.get(), on_from_unicode, this, nullptr, nullptr, &status);
    ucnv_setFallback(to_.get(), fallback ? 1 : 0);
}

void IcuTranscoder::record(const Problem &problem) {
    if (!log_.any) log_.first = problem;
    log_.any = true;
    ++log_.count;
}

uint64_t IcuTranscoder::lines_before(const UChar *end) const {
    return lines_ + 1 +
           static_cast<uint64_t>(std::count(static_cast<const UChar *>(units_), end, u'\n'));
}

void IcuTranscoder::on_to_unicode(const void *context, UConverterToUnicodeArgs *args,
                                  const char *units, int32_t length,
                                  UConverterCallbackReason reason, UErrorCode *status) {
    if (!is_problem(reason)) return;
    auto *self = static_cast<IcuTranscoder *>(const_cast<void *>(context));
    Problem p;
    p.kind = *status == U_TRUNCATED_CHAR_FOUND ? Problem::kIncomplete : Problem::kInvalid;
    // ICU has moved source past the bad bytes, so length is taken off again. The sum is signed
    // because the sequence may begin in an earlier feed: with call_base_ 100, one byte read and
    // length 2, it starts at 99.
    int64_t at =
        static_cast<int64_t>(self->call_base_) + (args->source - self->call_start_) - length;
    p.offset = static_cast<uint64_t>(std::max<int64_t>(at, 0));
    p.line = self->lines_before(args->target);
    p.bytes.assign(units, static_cast<std::size_t>(length));
    self->record(p);
    // Substituting clears status and the conversion goes on; in kStop mode the error stays in
    // status, which makes ICU stop and return it. The null context asks ICU to substitute illegal
    // sequences as well as unassigned ones.
    if (self->mode_ == Mode::kSubstitute)
        UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, reason, status);
}

void IcuTranscoder::on_from_unicode(const void *context, UConverterFromUnicodeArgs *args,
                                    const UChar *units, int32_t length, UChar32 code_point,
                                    UConverterCallbackReason reason, UErrorCode *status) {
    if (!is_problem(reason)) return;
    auto *self = static_cast<IcuTranscoder *>(const_cast<void *>(context));
    Problem p;
    p.kind = Problem::kUnmappable;
    p.code_point = code_point;
    // A surrogate pair has length 2, and its first half may have come with the previous piece,
    // which gives -1; the clamp keeps the lookup inside offsets_.
    std::ptrdiff_t index = args->source - self->units_ - length;
    index = std::clamp<std::ptrdiff_t>(index, 0, kUnits - 1);
    int32_t rel = self->offsets_[index];
    // Offsets count from call_start_, so entry 7 with call_base_ 4000 is input byte 4007. A
    // negative entry, for a unit ICU cannot tie to this call's bytes, counts as 0.
    p.offset = self->call_base_ + static_cast<uint64_t>(std::max(rel, 0));
    p.line = self->lines_before(self->units_ + index);
    self->record(p);
    if (self->mode_ == Mode::kSubstitute)
        UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, code_point, reason, status);
}

// Passes units_[0, units) to the target; false at a problem in kStop mode.
bool IcuTranscoder::from_unicode(std::size_t units, bool flush, std::string *out) {
    const UChar *s = units_;
    const UChar *limit = units_ + units;
    while (!decode_only_) {
        char *t = bytes_;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(to_.get(), &t, bytes_ + kBytes, &s, limit, nullptr, flush, &status);
        if (out != nullptr) out->append(bytes_, static_cast<std::size_t>(t - bytes_));
        if (status == U_BUFFER_OVERFLOW_ERROR) continue;
        if (U_FAILURE(status)) return false;
        break;
    }
    // Added only after the piece is encoded, since lines_before counts the piece's own line feeds
    // on top of lines_.
    lines_ += static_cast<uint64_t>(std::count(static_cast<const UChar *>(units_), limit, u'\n'));
    return true;
}

// Ends the target text in its initial state (the escape sequence back to
// ASCII of an ISO-2022 target).
void IcuTranscoder::close_target(std::string *out) {
    if (decode_only_) return;
    char *t = bytes_;
    const UChar *none = units_;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(to_.get(), &t, bytes_ + kBytes, &none, none, nullptr, true, &status);
    if (out != nullptr && U_SUCCESS(status))
        out->append(bytes_, static_cast<std::size_t>(t - bytes_));
}

bool IcuTranscoder::idle() const {
    UErrorCode status = U_ZERO_ERROR;
    if (ucnv_toUCountPending(from_.get(), &status) != 0 || U_FAILURE(status)) return false;
    return decode_only_ || (ucnv_fromUCountPending(to_.get(), &status) == 0 && U_SUCCESS(status));
}

bool IcuTranscoder::feed(const char *p, std::size_t n, bool last, std::string *out) {
    const char *src = p;
    const char *limit = p + n;
    for (;;) {
        // Set anew in each round, because src has moved on and offsets_ counts from where this
        // call starts.
        call_start_ = src;
        call_base_ = base_ + static_cast<uint64_t>(src - p);
        UChar *u = units_;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(from_.get(), &u, units_ + kUnits, &src, limit, offsets_, last, &status);
        bool more = status == U_BUFFER_OVERFLOW_ERROR;
        bool failed = U_FAILURE(status) && !more;
        std::size_t units = static_cast<std::size_t>(u - units_);
        // The units decoded in front of a bad sequence are encoded even when failed is set, so out
        // reaches right up to the problem. Flushing waits for the last piece; done earlier, it
        // would end the target's state in mid-text.
        if (!from_unicode(units, last && !more && !failed, out) || failed) {
            close_target(out);
            return false;
        }
        if (!more) break;
    }
    base_ += n;
    return true;
}

std::string describe(const Problem &problem, const std::string &from, const std::string &to) {
    std::string where =
        " at byte " + std::to_string(problem.offset) + ", line " + std::to_string(problem.line);
    char cp[16];
    switch (problem.kind) {
        case Problem::kInvalid:
            return "invalid " + from + " sequence (" + hex_bytes(problem.bytes) + ")" + where;
        case Problem::kIncomplete:
            return "incomplete " + from + " character (" + hex_bytes(problem.bytes) +
                   ") at the end of the input" + where;
        case Problem::kUnmappable:
            std::snprintf(cp, sizeof cp, "U+%04X", static_cast<unsigned>(problem.code_point));
            return std::string("character ") + cp + where + " has no form in " + to;
    }
    return "conversion problem" + where;
}

}  // namespace mbkit::tool

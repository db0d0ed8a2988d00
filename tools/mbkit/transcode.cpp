#include "transcode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clean_units.h"
#include "codeset/converted.h"
#include "codeset/engine.h"
#include "codeset/legacy_cjk.h"
#include "codeset/registry.h"
#include "codeset/table_blocks.h"
#include "jis_joiner.h"
#include "textio/iso2022_blocks.h"
#include "textio/stream_convert.h"

namespace mbkit::tool {

namespace {

using textio::kBlockBytes;

constexpr std::size_t kIcuChunk = 1 << 16;
// Past this much input the check's clean units are asked of ICU (a few
// milliseconds): blocks made of them alone then skip the check.
constexpr uint64_t kCleanUnitsAfter = 1 << 20;
// Room for one converted block with the designations in front.
constexpr std::size_t kConvertedRoom = codeset::converted_room(kBlockBytes + 64);

bool write_bytes(FILE *out, const char *p, std::size_t n) {
    return n == 0 || std::fwrite(p, 1, n, out) == n;
}

// Whether an ISO-2022-JP block's state prefix is at most a designation of
// ASCII, JIS-Roman or JIS X 0208 (two_byte) into G0: the engine's arithmetic
// then reads the block as it would from that mode.
bool plain_jis_state(const std::string &prefix, bool *two_byte) {
    *two_byte = false;
    if (prefix.empty()) return true;
    if (prefix.size() != 3 || prefix[0] != '\x1B') return false;
    *two_byte = prefix[1] == '$';
    return (prefix[1] == '$' && (prefix[2] == 'B' || prefix[2] == '@')) ||
           (prefix[1] == '(' && (prefix[2] == 'B' || prefix[2] == 'J'));
}

// The engine's side of a library conversion: blocks cut between whole
// characters (and, in an escape-sequence codeset, between whole units with
// the state carried over), NULs passed on as they are.
class EngineWriter {
  public:
    EngineWriter(const Plan &plan, FILE *out)
        : from_(plan.from.id),
          to_(plan.to.id),
          out_(out),
          converted_(std::make_unique_for_overwrite<char[]>(kConvertedRoom)) {
        const auto *d = codeset::find_descriptor(from_);
        stateful_ = d != nullptr && (d->flags & codeset::kFlagIso2022);
        joining_ = to_ == codeset::kIso2022JpId;
        jis_arithmetic_ = from_ == codeset::kIso2022JpId &&
                          (to_ == codeset::kShiftJisId || to_ == codeset::kEucJpId);
    }

    bool stateful() const { return stateful_; }
    textio::Iso2022Blocks &state() { return state_; }

    // Converts block[0, n) of a block whose state prefix applies (stateful
    // sources); false on a write error.
    bool convert(const char *block, std::size_t n) {
        if (stateful_) {
            std::size_t lead = std::min(n, state_.lead());
            bool two_byte = false;
            const bool nul = std::memchr(block + lead, '\0', n - lead) != nullptr;
            if (nul) return convert_between_nuls(block + lead, n - lead);
            if (jis_arithmetic_ && plain_jis_state(state_.prefix(), &two_byte)) {
                std::size_t len = legacy::jis_block_to(to_ == codeset::kEucJpId, block + lead,
                                                       n - lead, two_byte, converted_.get());
                return put(converted_.get(), len);
            }
            text_.assign(state_.prefix()).append(block + lead, n - lead);
            return put_converted(text_.c_str());
        }
        std::size_t pos = 0;
        while (pos < n) {
            const char *nul = static_cast<const char *>(std::memchr(block + pos, '\0', n - pos));
            std::size_t end = nul == nullptr ? n : static_cast<std::size_t>(nul - block);
            text_.assign(block + pos, end - pos);
            if (!put_converted(text_.c_str())) return false;
            if (nul == nullptr) break;
            if (!put("\0", 1)) return false;
            pos = end + 1;
        }
        return true;
    }

    // Checks, cuts and converts a full block (n bytes, no NUL, not the last)
    // in one pass where the library's table or arithmetic path takes all of
    // it, holding the result for put_full(); false sends the block the
    // ordinary way (the block reader's walk, then convert()).
    bool convert_full(const char *block, std::size_t n, std::size_t *kept) {
        if (stateful_) return convert_full_jis(block, n, kept);
        codeset::FullBlock full{};
        if (!codeset::convert_full_block(block, n, from_, to_, converted_.get(), &full))
            return false;
        *kept = full.kept;
        full_ = full.written;
        return true;
    }

    // Writes the block convert_full() converted.
    bool put_full() { return put(converted_.get(), full_); }

    bool finish() {
        if (!joining_) return true;
        std::string rest = joiner_.finish();
        return write_bytes(out_, rest.data(), rest.size());
    }

  private:
    // The n bytes at p of a stateful source's block (behind its leading
    // designations) that hold a NUL, which would end the engine's text: each
    // piece between NULs is converted behind the designations in force where
    // it starts, and the NULs are passed on.
    bool convert_between_nuls(const char *p, std::size_t n) {
        textio::Iso2022Blocks pieces;
        const std::string &start = state_.prefix();
        pieces.take(start.data(), start.size(), true);
        for (std::size_t pos = 0;;) {
            const char *nul = static_cast<const char *>(std::memchr(p + pos, '\0', n - pos));
            std::size_t end = nul == nullptr ? n : static_cast<std::size_t>(nul - p);
            pieces.take(p + pos, end - pos, true);
            std::size_t lead = std::min(end - pos, pieces.lead());
            if (pos + lead < end) {
                text_.assign(pieces.prefix()).append(p + pos + lead, end - pos - lead);
                if (!put_converted(text_.c_str())) return false;
            }
            if (nul == nullptr) return true;
            if (!put("\0", 1)) return false;
            pos = end + 1;
        }
    }

    // ISO-2022-JP into Shift_JIS or EUC-JP: the splitter's cut and the
    // arithmetic in one walk, where the block allows it.
    bool convert_full_jis(const char *block, std::size_t n, std::size_t *kept) {
        bool two_byte = false;
        if (!jis_arithmetic_ || !state_.plain_g0(&two_byte)) return false;
        legacy::JisFullBlock full{};
        if (!legacy::jis_full_block_to(to_ == codeset::kEucJpId, block, n, two_byte,
                                       converted_.get(), &full))
            return false;
        state_.passed(full.designation);
        *kept = full.kept;
        full_ = full.written;
        return true;
    }

    bool put_converted(const char *text) {
        if (text[0] == '\0') return true;
        std::size_t len = codeset::convert(text, from_, converted_.get(), kConvertedRoom, to_);
        return put(converted_.get(), len);
    }

    bool put(const char *p, std::size_t n) {
        if (!joining_) return write_bytes(out_, p, n);
        const std::string &ready = joiner_.add(p, n);
        return write_bytes(out_, ready.data(), ready.size());
    }

    int from_, to_;
    FILE *out_;
    bool stateful_ = false;
    bool joining_ = false;
    bool jis_arithmetic_ = false;  // ISO-2022-JP into Shift_JIS or EUC-JP
    textio::Iso2022Blocks state_;
    JisJoiner joiner_;
    std::string text_;
    std::unique_ptr<char[]> converted_;  // uninitialised: touched as far as used
    std::size_t full_ = 0;               // bytes of converted_ convert_full() wrote
};

// Bytes the block reader turned into "?": bytes the library's stepping
// routine does not take as characters (such as Shift_JIS lead bytes F0-FC,
// which ICU reads as user-defined characters). The engine never sees them,
// so they are problems of their own. NULs, which the reader turns into "?"
// too, are characters: they are put back for the engine writer to pass on.
class BlockReplacements {
  public:
    void find(const char *original, char *block, std::size_t n, uint64_t base,
              uint64_t lines_before) {
        if (std::memcmp(original, block, n) == 0) return;  // the common case
        for (std::size_t i = 0; i < n; ++i) {
            if (original[i] == block[i]) continue;
            if (original[i] == '\0') {
                block[i] = '\0';
                continue;
            }
            if (count_++ == 0) {
                first_.kind = Problem::kInvalid;
                first_.offset = base + i;
                first_.line = lines_before + 1 +
                              static_cast<uint64_t>(std::count(original, original + i, '\n'));
                first_.bytes.assign(1, original[i]);
            }
        }
    }
    bool any() const { return count_ != 0; }
    uint64_t count() const { return count_; }
    const Problem &first() const { return first_; }

  private:
    uint64_t count_ = 0;
    Problem first_;
};

// The problems of both kinds, the first being the earlier one.
ProblemLog merge(const ProblemLog &log, const BlockReplacements &replaced) {
    if (!replaced.any()) return log;
    ProblemLog merged = log;
    merged.count += replaced.count();
    if (!log.any || replaced.first().offset < log.first.offset) merged.first = replaced.first();
    merged.any = true;
    return merged;
}

Outcome through_engine(FILE *in, FILE *out, const Plan &plan, const ProgressFn &progress) {
    Outcome outcome;
    IcuTranscoder check(plan.from.icu, plan.check_to,
                        plan.strict ? IcuTranscoder::Mode::kStop : IcuTranscoder::Mode::kSubstitute,
                        plan.fallback);
    if (!check.open_error().empty()) {
        outcome.open_error = check.open_error();
        return outcome;
    }
    if (std::strcmp(plan.check_to, "UTF-8") == 0) check.decode_only();  // all have a form
    const bool checking = plan.strict || plan.count;
    std::unique_ptr<CleanUnits> clean_units;
    CleanJisUnits clean_jis;
    const bool jis = plan.from.id == codeset::kIso2022JpId;
    bool asked = false;
    EngineWriter engine(plan, out);
    BlockReplacements replaced;
    uint64_t lines = 0;
    std::unique_ptr<char[]> block_memory = std::make_unique_for_overwrite<char[]>(kBlockBytes + 1);
    std::unique_ptr<char[]> original_memory =
        std::make_unique_for_overwrite<char[]>(kBlockBytes + 1);
    char *const block = block_memory.get();
    char *const original = original_memory.get();
    std::size_t carry = 0;
    uint64_t consumed = 0;
    for (;;) {
        std::size_t got = std::fread(block + carry, 1, kBlockBytes - carry, in);
        std::size_t n = carry + got;
        bool last = n < static_cast<std::size_t>(kBlockBytes);
        std::size_t kept = n;
        // One pass for a full block the library's fast path takes whole: no
        // byte is then replaced, so the block is its own original.
        bool full =
            !last && std::memchr(block, '\0', n) == nullptr && engine.convert_full(block, n, &kept);
        // The block reader's walk may replace bytes, so it works on a copy;
        // the splitter of a stateful source only reads.
        const bool copied = !full && !engine.stateful();
        if (copied) std::memcpy(original, block, n);
        if (!full) {
            block[n] = '\0';
            if (engine.stateful())
                kept = engine.state().take(block, n, last);
            else if (!last)
                kept = textio::whole_characters(block, n, plan.from.id);
            if (kept == 0) kept = n;  // never carry a whole block
        }
        const char *source = copied ? original : block;
        const auto newlines =
            checking ? static_cast<uint64_t>(std::count(source, source + kept, '\n')) : 0;
        if (checking && (full || jis) && !asked && consumed >= kCleanUnitsAfter) {
            asked = true;
            if (jis)
                clean_jis.ask(plan.from.icu, plan.check_to, plan.fallback);
            else
                clean_units =
                    CleanUnits::build(plan.from.id, plan.to.id, plan.from.icu, plan.check_to,
                                      plan.fallback, std::strcmp(plan.check_to, "UTF-8") == 0);
        }
        // The part of the block the check may skip: all of a block of clean
        // units; of an ISO-2022-JP block, what its modes allow.
        CleanJisUnits::Skip skip;
        const auto *bytes = reinterpret_cast<const unsigned char *>(source);
        if (checking && jis)
            skip = clean_jis.skippable(bytes, kept, last && kept == n, check.idle());
        else if (checking && full && clean_units && check.idle() &&
                 (clean_units->implied_by_tables() || clean_units->all_clean(bytes, kept)))
            skip = {0, kept};
        bool clean = true;
        if (checking && skip.to > skip.from) {
            if (skip.from > 0) clean = check.feed(source, skip.from, false, nullptr);
            check.skip(skip.to - skip.from, skip.to - skip.from == kept
                                                ? newlines
                                                : static_cast<uint64_t>(std::count(
                                                      source + skip.from, source + skip.to, '\n')));
            if (clean && skip.to < kept)
                clean = check.feed(source + skip.to, kept - skip.to, false, nullptr);
        } else if (checking) {
            clean = check.feed(source, kept, last && kept == n, nullptr);
        }
        if (copied) replaced.find(original, block, kept, consumed, lines);
        std::size_t take = kept;
        if (!clean || (plan.strict && replaced.any())) {
            uint64_t at = clean ? replaced.first().offset
                                : std::min(check.log().first.offset,
                                           replaced.any() ? replaced.first().offset : UINT64_MAX);
            take = at <= consumed
                       ? 0
                       : static_cast<std::size_t>(std::min<uint64_t>(at - consumed, kept));
            clean = false;
        }
        lines += newlines;
        bool written = full && clean ? engine.put_full() : engine.convert(block, take);
        if (!written) outcome.write_failed = true;
        consumed += kept;
        if (progress) progress(consumed);
        if (!clean || outcome.write_failed) break;
        carry = n - kept;
        std::memmove(block, block + kept, carry);
        if (last && carry == 0) break;
    }
    if (!engine.finish()) outcome.write_failed = true;
    outcome.log = merge(check.log(), replaced);
    outcome.stopped = plan.strict && outcome.log.any;
    return outcome;
}

Outcome through_icu(FILE *in, FILE *out, const Plan &plan, const ProgressFn &progress) {
    Outcome outcome;
    IcuTranscoder icu(plan.from.icu, plan.to.icu,
                      plan.strict ? IcuTranscoder::Mode::kStop : IcuTranscoder::Mode::kSubstitute,
                      false);
    if (!icu.open_error().empty()) {
        outcome.open_error = icu.open_error();
        return outcome;
    }
    std::vector<char> chunk(kIcuChunk);
    std::string converted;
    uint64_t consumed = 0;
    for (;;) {
        std::size_t n = std::fread(chunk.data(), 1, chunk.size(), in);
        bool last = n < chunk.size();
        converted.clear();
        bool clean = icu.feed(chunk.data(), n, last, &converted);
        if (!write_bytes(out, converted.data(), converted.size())) outcome.write_failed = true;
        consumed += n;
        if (progress) progress(consumed);
        if (!clean || last || outcome.write_failed) break;
    }
    outcome.log = icu.log();
    outcome.stopped = plan.strict && outcome.log.any;
    return outcome;
}

}  // namespace

// The library converts a pair when its engine has a method for it other than
// copying, and neither side is a codeset only the tool's own ICU converter
// knows.
Plan plan_conversion(const ToolCodeset &from, const ToolCodeset &to, bool strict) {
    Plan plan{from, to};
    plan.strict = strict;
    const codeset::PairMethod method = codeset::pair_method(from.id, to.id);
    plan.library = !from.own_icu && !to.own_icu && method != codeset::PairMethod::kCopy &&
                   method != codeset::PairMethod::kEmpty;
    plan.check_to = to.icu;
    if (plan.library && method == codeset::PairMethod::kThroughShiftJis)
        plan.check_to = codeset::g_table.by_id[codeset::kShiftJisId]->converter;  // the pivot
    plan.fallback = plan.library && method == codeset::PairMethod::kLegacy;
    return plan;
}

Outcome transcode(FILE *in, FILE *out, const Plan &plan, const ProgressFn &progress) {
    Outcome outcome = plan.library ? through_engine(in, out, plan, progress)
                                   : through_icu(in, out, plan, progress);
    outcome.read_failed = std::ferror(in) != 0;
    if (std::ferror(out)) outcome.write_failed = true;
    return outcome;
}

}  // namespace mbkit::tool

// The definition-file rename: block tracking, the keyword rules, and the
// copy back over the input.
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "frame/winsvc.h"
#include "mbkit/defrename.h"
#include "util/defrename_rewrite.h"
#include "util/defrename_values.h"

namespace mbkit::defrename {

namespace {

// Keyword prefixes (20 bytes each).
const std::string kSetField = "      set-field   : ";
const std::string kPushField = "      push-field  : ";
const std::string kOpenInput = "      open-input  : ";
const std::string kOpenOutput = "      open-output : ";
const std::string kCommand = "      command     : ";
const std::string kMacroText = "      macro-text  : ";
const std::string kCharMenu = "   char-menu      : ";
const std::string kFromServer = "   from-server    : ";
const std::string kToServer = "   to-server      : ";
const std::string kCallServer = "      call-server : ";
const std::string kTablefieldServer = "tablefield-server : ";
const std::string kDirectSql = "      direct-sql  : ";
const std::string kOpenServer = "      open-server : ";

bool starts_with(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

struct State {
    bool workflow = false;
    bool menu = false;
    bool mapping = false;
    bool schema_seen = false;
    bool changed = false;
    bool macro_pending = false;
};

class Renamer {
  public:
    Renamer(const std::vector<Line> &lines, const Patterns &patterns, FILE *out)
        : lines_(lines), p_(patterns), out_(out) {}

    // false on a write failure or a malformed continuation.
    bool run();
    bool changed() const { return state_.changed; }

  private:
    void track_blocks(const Line &line);
    bool outside_blocks() const {
        return !state_.workflow && !state_.menu && !state_.mapping && !state_.schema_seen;
    }
    bool apply_rules(Line &line);  // false: the line was consumed (or failure_)
    bool rewrite_value(const std::string &prefix, ValueKind kind);
    bool write(const std::string &text, const std::string &ending);
    void count(int rewrites) {
        if (rewrites > 0) state_.changed = true;
    }

    const std::vector<Line> &lines_;
    const Patterns &p_;
    FILE *out_;
    State state_;
    std::size_t index_ = 0;
    bool failure_ = false;
};

bool Renamer::write(const std::string &text, const std::string &ending) {
    if (failure_) return false;
    if ((!text.empty() && win::fwrite(text.data(), 1, text.size(), out_) != text.size()) ||
        (!ending.empty() && win::fwrite(ending.data(), 1, ending.size(), out_) != ending.size()))
        failure_ = true;
    return !failure_;
}

void Renamer::track_blocks(const Line &line) {
    const std::string &t = line.text;
    if (state_.workflow && t == "end") {
        state_.workflow = false;
    } else if ((state_.menu || state_.mapping) && t == "end") {
        state_.menu = state_.mapping = false;
    } else if (t == "begin active link" || t == "begin filter" || t == "begin escalation") {
        state_.workflow = true;
    } else if (t == "begin char menu") {
        state_.menu = true;
    } else if (t == "begin distributed mapping") {
        state_.mapping = true;
    } else if (t == "begin schema") {
        state_.schema_seen = true;
    } else if (state_.workflow && state_.macro_pending && t == "   }") {
        // The macro parameter line is owed in front of the action's end.
        write(p_.macro_parms, line.ending);
        state_.macro_pending = false;
    }
}

bool Renamer::rewrite_value(const std::string &prefix, ValueKind kind) {
    std::optional<Value> value = collect_value(lines_, index_, prefix, kind);
    if (!value) {
        failure_ = true;
        return false;
    }
    std::string &v = value->text;
    if (prefix == kPushField) {
        count(replace_forms(v, 0, p_.with_length, "\\1\\@", false));
        count(replace_forms(v, 0, p_.with_102, "\\102\\1\\@", false));
    } else {
        count(replace_forms(v, 0, p_.with_102, "\\102\\1\\@", true));
        count(replace_forms(v, 0, p_.with_107, "\\107\\1\\@", true));
    }
    count(rewrite_process_refs(v, p_));
    for (const Line &piece : wrap_value(*value, prefix.size(), kind))
        if (!write(piece.text, piece.ending)) return false;
    return false;  // consumed
}

bool Renamer::apply_rules(Line &line) {
    std::string &t = line.text;
    if (starts_with(t, kSetField)) return rewrite_value(kSetField, ValueKind::Field);
    if (starts_with(t, kOpenInput)) return rewrite_value(kOpenInput, ValueKind::Open);
    if (starts_with(t, kOpenOutput)) return rewrite_value(kOpenOutput, ValueKind::Open);
    if (starts_with(t, kCommand)) {
        count(rewrite_command(t, kCommand.size(), p_));
    } else if (starts_with(t, kMacroText)) {
        int n = rewrite_macro_text(t, p_);
        count(n);
        if (n > 0) state_.macro_pending = true;
    } else if (state_.macro_pending && t == p_.macro_parms) {
        state_.macro_pending = false;
    } else if (state_.menu && starts_with(t, kCharMenu)) {
        count(rewrite_char_menu(t, p_));
    } else if (state_.mapping && (starts_with(t, kFromServer) || starts_with(t, kToServer))) {
        count(rewrite_whole_value(t, kFromServer.size(), p_, false));
    } else if (starts_with(t, kCallServer)) {
        count(rewrite_whole_value(t, kCallServer.size(), p_, true));
    } else if (state_.schema_seen && starts_with(t, kTablefieldServer)) {
        count(rewrite_whole_value(t, kTablefieldServer.size(), p_, false));
    } else if (starts_with(t, kPushField)) {
        return rewrite_value(kPushField, ValueKind::Field);
    } else if (starts_with(t, kDirectSql)) {
        count(replace_forms(t, 0, p_.sql, "1\\@", false));
    } else if (starts_with(t, kOpenServer)) {
        count(rewrite_whole_value(t, kOpenServer.size(), p_, true));
    }
    return true;
}

bool Renamer::run() {
    for (index_ = 0; index_ < lines_.size() && !failure_; ++index_) {
        Line line = lines_[index_];
        track_blocks(line);
        if (outside_blocks()) {
            write(line.text, line.ending);
            continue;
        }
        if (apply_rules(line)) write(line.text, line.ending);
    }
    return !failure_;
}

// The whole stream from its current position; nothing on a read error.
std::optional<std::string> read_all(FILE *in) {
    std::string data;
    char buffer[8192];
    while (true) {
        std::size_t n = win::fread(buffer, 1, sizeof buffer, in);
        data.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (win::ferror(in)) return std::nullopt;
    return data;
}

// Copies the scratch stream over the input and cuts the input behind it.
bool copy_back(FILE *scratch, FILE *in) {
    if (win::fflush(scratch) != 0 || win::fseek(scratch, 0, SEEK_SET) != 0 ||
        win::fseek(in, 0, SEEK_SET) != 0)
        return false;
    char buffer[8192];
    long written = 0;
    while (true) {
        std::size_t n = win::fread(buffer, 1, sizeof buffer, scratch);
        if (n > 0 && win::fwrite(buffer, 1, n, in) != n) return false;
        written += static_cast<long>(n);
        if (n < sizeof buffer) break;
    }
    if (win::ferror(scratch) || win::fflush(in) != 0) return false;
    return win::_chsize(fileno(in), written) == 0;
}

unsigned char rename_streams(FILE *in, FILE *out, const char *server) {
    std::optional<std::string> data = read_all(in);
    if (!data) return 0;
    // An empty server name names nothing: there is nothing to rewrite.
    if (data->empty() || *server == '\0') return 1;
    std::vector<Line> lines = split_lines(*data);
    data.reset();
    Patterns patterns(server);
    Renamer renamer(lines, patterns, out);
    if (!renamer.run()) return 0;
    if (!renamer.changed()) return 1;
    return copy_back(out, in) ? 1 : 0;
}

}  // namespace

}  // namespace mbkit::defrename

extern "C" MBKIT_API unsigned char defrenamestreams(FILE *input, FILE *output, const char *,
                                                    const char *server) {
    if (input == nullptr || output == nullptr || server == nullptr) return 0;
    try {
        return mbkit::defrename::rename_streams(input, output, server);
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

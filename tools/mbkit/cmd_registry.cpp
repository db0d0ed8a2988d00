// mbkit registry: read and change the registry store that the library's
// registry routines use (MBKIT_REGISTRY, or the default location), or the
// store named with --store.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "atomic_output.h"
#include "commands.h"
#include "frame/posix/narrow_text.h"
#include "frame/posix/registry_store.h"
#include "frame/winsvc.h"
#include "options.h"

namespace mbkit::tool {

namespace {

namespace win = mbkit::win;

constexpr const char *kHelp =
    "usage: mbkit registry get KEY [NAME]\n"
    "       mbkit registry set [-t TYPE] KEY NAME VALUE\n"
    "       mbkit registry list KEY\n"
    "       mbkit registry delete KEY [NAME]\n\n"
    "Reads and changes the registry store of the library (the file named by\n"
    "MBKIT_REGISTRY, else $XDG_STATE_HOME/mbkit/registry.db). KEY is a path of\n"
    "names separated by backslashes, starting with a root (HKEY_LOCAL_MACHINE or\n"
    "HKLM, HKEY_CURRENT_USER or HKCU, HKEY_CLASSES_ROOT or HKCR, HKEY_USERS or HKU);\n"
    "without one it is below HKEY_LOCAL_MACHINE. Names ignore case. A missing or\n"
    "empty NAME is the key's default value.\n\n"
    "  get     prints the value: REG_SZ and REG_EXPAND_SZ as text, REG_MULTI_SZ one\n"
    "          name a line, other types as hexadecimal bytes\n"
    "  set     writes the value, creating the key and the keys above it\n"
    "  list    prints the subkeys (each ending in a backslash), then the values as\n"
    "          NAME, TYPE and DATA separated by tabs (texts with \\n, \\t, \\\\ and\n"
    "          \\0 escaped; the default value's name is empty)\n"
    "  delete  deletes the value NAME, or without NAME the key with its subkeys\n\n"
    "Options:\n"
    "  --store FILE       use the store FILE\n"
    "  -t, --type TYPE    type for set: sz (default), expand_sz, multi_sz (the lines\n"
    "                     of VALUE are the names), dword, qword (decimal or 0x hex),\n"
    "                     binary (hexadecimal digits)\n"
    "  -o, --output FILE  write what get or list prints to FILE\n"
    "  -h, --help         show this help\n\n"
    "Exit status: 0 success; 1 the key or value is missing or the store failed;\n"
    "2 usage error.\n";

// Each row gives the long name, the one-letter form (0 where there is none) and whether a value
// follows. The names must match the strings that read_request asks for.
constexpr OptionSpec kOptions[] = {
    {"store", 0, true}, {"type", 't', true}, {"output", 'o', true}, {"help", 'h', false}};

// The parsed command line, filled by read_request and only read after that. key keeps the text as
// typed for messages, while root and path are what the registry calls get.
struct Request {
    std::string action, key, name, value, output, type = "sz", store;
    // has_name separates a missing NAME from an empty one: "delete KEY" removes the whole key, but
    // "delete KEY ''" removes only its default value.
    bool has_name = false, has_value = false;
    HKEY root = HKEY_LOCAL_MACHINE;
    std::u16string path;  // below the root
};

// ---- text helpers ----

std::u16string wide(const std::string &utf8) {
    return win::posix::utf8_to_wide(utf8.c_str()).value_or(u"");
}

// UTF-16 to UTF-8, NUL units included.
std::string utf8(std::u16string_view text) {
    // The converter takes a NUL-terminated string, so the text is cut at its NUL units and put
    // together again with NUL bytes between the pieces. For the units a, 0, b the pieces are "a"
    // and "b". Text that ends in a NUL gives one last empty piece, so that NUL is kept too.
    std::string out;
    for (std::size_t start = 0; start <= text.size();) {
        // With no further NUL, find returns npos, and min turns that into the end of the text.
        std::size_t end = std::min(text.find(char16_t(0), start), text.size());
        std::u16string piece(text.substr(start, end - start));
        out += win::posix::wide_to_utf8(piece.c_str()).value_or("");
        if (end == text.size()) break;
        out += '\0';
        start = end + 1;
    }
    return out;
}

// Joins bytes in pairs, low byte first, so 41 00 becomes the unit 0x0041 whatever the byte order
// of the host. An odd byte at the end is dropped.
std::u16string units_of(const std::string &le_bytes) {
    std::u16string out;
    // Testing i + 1 < size() rather than i < size() - 1 keeps empty data out of the loop, since
    // the unsigned subtraction would wrap.
    for (std::size_t i = 0; i + 1 < le_bytes.size(); i += 2)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(le_bytes[i]) |
                                            (static_cast<unsigned char>(le_bytes[i + 1]) << 8)));
    return out;
}

// The reverse of units_of. It adds no terminator, so make_data appends the zero units itself.
std::string le_bytes_of(const std::u16string &text) {
    std::string out;
    for (char16_t u : text) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

std::string hex(const std::string &bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: as a negative char, a byte such as 0xff would give an index
    // outside digits. The bytes 0a ff come out as "0a ff".
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

// Keeps a list entry on one line with its tabs only between fields. The backslash is escaped as
// well, so that a real newline and the two characters \n in the data stay distinct.
std::string escaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The text of a string value: the units up to the terminator.
std::string text_of(const std::string &data) {
    std::u16string units = units_of(data);
    // One zero unit is removed, and only from the end. Data stored without a terminator stays
    // whole, and zero units further in stay in the text.
    if (!units.empty() && units.back() == 0) units.pop_back();
    return utf8(units);
}

const char *type_name(DWORD type) {
    switch (type) {
        case REG_NONE:
            return "REG_NONE";
        case REG_SZ:
            return "REG_SZ";
        case REG_EXPAND_SZ:
            return "REG_EXPAND_SZ";
        case REG_BINARY:
            return "REG_BINARY";
        case REG_DWORD:
            return "REG_DWORD";
        case REG_DWORD_BIG_ENDIAN:
            return "REG_DWORD_BIG_ENDIAN";
        case REG_LINK:
            return "REG_LINK";
        case REG_MULTI_SZ:
            return "REG_MULTI_SZ";
        case REG_QWORD:
            return "REG_QWORD";
        default:
            return "REG_UNKNOWN";
    }
}

// What a status means, for messages.
std::string describe(LSTATUS rc) {
    // Statuses without a text of their own are shown by number, so a new case here only improves
    // the message.
    switch (rc) {
        case ERROR_FILE_NOT_FOUND:
            return "not found";
        case ERROR_ACCESS_DENIED:
            return "access denied (the store cannot be written)";
        case ERROR_LOCK_VIOLATION:
            return "the store stayed locked by another process";
        case ERROR_INVALID_PARAMETER:
            return "invalid name or data";
        case win::posix::reg::kErrorBadPathname:
            return "empty name in the key path";
        case ERROR_BADDB:
            return "the store is not a registry database";
        case ERROR_KEY_DELETED:
            return "the key was deleted meanwhile";
        default:
            return "registry error " + std::to_string(rc);
    }
}

// ---- arguments ----

bool parse_root(const std::string &key, Request &r) {
    static const struct {
        const char *long_name, *short_name;
        HKEY root;
    } roots[] = {
        {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},
        {"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
        {"HKEY_CLASSES_ROOT", "HKCR", HKEY_CLASSES_ROOT},
        {"HKEY_USERS", "HKU", HKEY_USERS},
    };
    // Without a backslash find gives npos and first is the whole key. "HKLM\Software" splits into
    // "HKLM" and "Software", and a bare "HKLM" leaves an empty path, which stands for the root
    // itself.
    std::string first = key.substr(0, key.find('\\'));
    std::string rest = first.size() < key.size() ? key.substr(first.size() + 1) : "";
    for (const auto &root : roots) {
        if (strcasecmp(first.c_str(), root.long_name) == 0 ||
            strcasecmp(first.c_str(), root.short_name) == 0) {
            r.root = root.root;
            r.path = wide(rest);
            return true;
        }
    }
    // The first name is no known root, so it belongs to the path, and r.root keeps its default,
    // HKEY_LOCAL_MACHINE.
    r.path = wide(key);
    return true;
}

// Fills r and returns -1 when the command should run. A result of 0 or more is the exit status to
// end with, which is how help and usage errors leave early.
int read_request(const Args &args, Request &r) {
    ParsedArgs parsed;
    if (int status = parse_command("registry", args, kOptions, kHelp, parsed); status >= 0)
        return status;
    r.store = option_value(parsed, "store", r.store);
    r.type = option_value(parsed, "type", r.type);
    r.output = option_value(parsed, "output", r.output);
    const std::vector<std::string> &ops = parsed.operands;
    if (ops.empty()) return usage_error("registry", "missing get, set, list or delete");
    r.action = ops[0];
    // The limits count the action word too: get KEY [NAME] is 2 to 3 operands, set exactly 4. An
    // unknown action also gets limits here, but it is rejected before they are applied.
    const std::size_t most = r.action == "set" ? 4 : r.action == "list" ? 2 : 3;
    const std::size_t least = r.action == "set" ? 4 : 2;
    if (r.action != "get" && r.action != "set" && r.action != "list" && r.action != "delete")
        return usage_error("registry", "unknown action '" + r.action + "'");
    if (ops.size() < least) return usage_error("registry", "missing operands for " + r.action);
    if (ops.size() > most) return usage_error("registry", "too many operands for " + r.action);
    // cmd_registry takes an empty store as "option not given", so an explicit empty name has to be
    // refused here or the default store would be used silently.
    if (r.store.empty() && has_option(parsed, "store"))
        return usage_error("registry", "empty name for --store");
    // The lower limit is at least 2 for every action, so ops[1] exists. The later operands are
    // optional and are tested first.
    r.key = ops[1];
    r.has_name = ops.size() > 2;
    if (r.has_name) r.name = ops[2];
    r.has_value = ops.size() > 3;
    if (r.has_value) r.value = ops[3];
    parse_root(r.key, r);
    return -1;
}

// ---- value data for set ----

bool parse_number(const std::string &text, unsigned long long limit, unsigned long long &out) {
    // strtoull would accept "-1" and wrap it to the largest value, so a leading sign is refused
    // beforehand.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would
    // otherwise look like a failure of this call.
    errno = 0;
    char *end = nullptr;
    out = std::strtoull(text.c_str(), &end, 0);
    // Three separate checks: overflow of 64 bits, text left after the number ("12x"), and the
    // limit of the type, which makes 4294967296 fail for a dword.
    return errno == 0 && *end == '\0' && out <= limit;
}

// The value's type and stored bytes, or an error message.
bool make_data(const Request &r, DWORD &type, std::string &data, std::string &error) {
    // Bytes are appended to data, so the caller passes an empty string. On false only error is
    // meaningful, and nothing has been written to the store.
    if (r.type == "sz" || r.type == "expand_sz") {
        type = r.type == "sz" ? REG_SZ : REG_EXPAND_SZ;
        // The two zero bytes are one UTF-16 terminator, which is stored as part of the value: "A"
        // becomes 41 00 00 00.
        data = le_bytes_of(wide(r.value)) + std::string(2, '\0');
    } else if (r.type == "multi_sz") {
        type = REG_MULTI_SZ;
        std::string rest = r.value;
        // Each pass takes one line off the front of rest. On the last line cut is npos, and
        // erasing npos characters empties rest and ends the loop. A newline at the very end
        // therefore adds no empty name.
        for (std::size_t cut; !rest.empty();
             rest.erase(0, cut == std::string::npos ? cut : cut + 1)) {
            cut = rest.find('\n');
            data += le_bytes_of(wide(rest.substr(0, cut))) + std::string(2, '\0');
        }
        // One more zero unit closes the list after the names' own terminators: "a" and "b" are
        // stored as the units a, 0, b, 0, 0. An empty VALUE stores just this unit.
        data += std::string(2, '\0');
    } else if (r.type == "dword" || r.type == "qword") {
        const bool dword = r.type == "dword";
        unsigned long long n = 0;
        if (!parse_number(r.value, dword ? 0xFFFFFFFFull : ~0ull, n)) {
            error = "'" + r.value + "' is not a " + r.type;
            return false;
        }
        type = dword ? REG_DWORD : REG_QWORD;
        // Takes the number apart from its lowest byte up, so 258 as a dword is stored as 02 01 00
        // 00.
        for (int i = 0; i < (dword ? 4 : 8); ++i)
            data.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    } else if (r.type == "binary") {
        type = REG_BINARY;
        // Blanks and colons are dropped first, so "0a ff", "0a:ff" and "0aff" give the same two
        // bytes. An empty VALUE stores no bytes.
        std::string digits;
        for (char c : r.value)
            if (c != ' ' && c != ':') digits += c;
        // These two checks leave only complete pairs of hexadecimal digits, so std::stoi below
        // neither throws nor stops half way.
        if (digits.size() % 2 != 0 ||
            digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            error = "'" + r.value + "' is not hexadecimal bytes";
            return false;
        }
        for (std::size_t i = 0; i < digits.size(); i += 2)
            data.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    } else {
        error = "unknown type '" + r.type + "'";
        return false;
    }
    return true;
}

// ---- store access ----

class Key {
  public:
    // Closes the handle on every way out, including the early returns in run and delete_tree. Do
    // not copy a Key: both objects would close the same handle.
    ~Key() {
        if (key_ != nullptr) win::RegCloseKey(key_);
    }
    // Like create, this overwrites key_ without closing an earlier handle, so call one of the two
    // once per object.
    LSTATUS open(HKEY root, const std::u16string &path, REGSAM rights) {
        return win::RegOpenKeyExW(root, path.c_str(), 0, rights, &key_);
    }
    // Asks for full access because set writes a value through the handle right after this call.
    LSTATUS create(HKEY root, const std::u16string &path) {
        return win::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &key_, nullptr);
    }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// data holds the bytes exactly as stored: texts are UTF-16 with the low byte first and include
// their terminators. Decoding is left to the output side.
struct Value {
    std::u16string name;
    DWORD type = 0;
    std::string data;
};

// Asks twice: the first call has no buffer and only learns the size, the second fetches the bytes.
// The contents of v count only when ERROR_SUCCESS is returned.
LSTATUS read_value(HKEY key, const std::u16string &name, Value &v) {
    DWORD size = 0;
    LSTATUS rc = win::RegQueryValueExW(key, name.c_str(), nullptr, &v.type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return rc;
    v.data.assign(size, '\0');
    rc = win::RegQueryValueExW(key, name.c_str(), nullptr, &v.type,
                               reinterpret_cast<BYTE *>(v.data.data()), &size);
    // The second call sets size again, so the string is cut to what was really delivered.
    v.data.resize(size);
    return rc;
}

struct Listing {
    std::vector<std::u16string> subkeys;
    std::vector<Value> values;
};

LSTATUS list_key(HKEY key, Listing &out) {
    DWORD subkeys = 0, max_sub = 0, values = 0, max_name = 0, max_data = 0;
    LSTATUS rc = win::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &max_sub, nullptr,
                                       &values, &max_name, &max_data, nullptr, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    // One buffer serves subkey names and value names, so it is sized for the longer of the two
    // maximums. The extra unit is for the terminator, which those lengths leave out.
    std::vector<char16_t> name(std::max(max_sub, max_name) + 1);
    for (DWORD i = 0; i < subkeys; ++i) {
        // len is the room in the buffer on the way in and the length of the name on the way out,
        // so it must be set anew for each entry.
        DWORD len = static_cast<DWORD>(name.size());
        rc = win::RegEnumKeyExW(key, i, name.data(), &len, nullptr, nullptr, nullptr, nullptr);
        // The key can lose entries after the counts were taken. Running out early is then a normal
        // end and not an error.
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS) return rc;
        out.subkeys.emplace_back(name.data(), len);
    }
    std::string data(max_data, '\0');
    for (DWORD i = 0; i < values; ++i) {
        DWORD len = static_cast<DWORD>(name.size()), size = max_data;
        Value v;
        rc = win::RegEnumValueW(key, i, name.data(), &len, nullptr, &v.type,
                                reinterpret_cast<BYTE *>(data.data()), &size);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS) return rc;
        v.name.assign(name.data(), len);
        // The buffer is shared by all values and keeps bytes of earlier, longer ones, so only the
        // first size bytes belong to this value.
        v.data.assign(data.data(), size);
        out.values.push_back(std::move(v));
    }
    return ERROR_SUCCESS;
}

// Deletes name below parent with everything below it, leaves first.
LSTATUS delete_tree(HKEY parent, const std::u16string &name) {
    Key key;
    LSTATUS rc = key.open(parent, name, KEY_READ);
    if (rc != ERROR_SUCCESS) return rc;
    // The subkey names are all collected before the first deletion. Deleting while enumerating
    // would shift the indexes and skip keys.
    Listing listing;
    if ((rc = list_key(key.get(), listing)) != ERROR_SUCCESS) return rc;
    // The first failure ends the whole deletion. Subkeys removed up to then stay removed, as there
    // is no rollback.
    for (const std::u16string &sub : listing.subkeys)
        if ((rc = delete_tree(key.get(), sub)) != ERROR_SUCCESS) return rc;
    // RegDeleteKeyW refuses a key that still has subkeys, which is why the loop above has to
    // finish first.
    return win::RegDeleteKeyW(parent, name.c_str());
}

// ---- output ----

std::string shown(const Value &v) {
    switch (v.type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            return text_of(v.data);
        case REG_MULTI_SZ: {
            std::string out;
            std::u16string units = units_of(v.data);
            std::size_t start = 0;
            // An empty name marks the end of the list, so the units a, 0, b, 0, 0 give the lines
            // "a" and "b", and whatever follows the closing unit is not shown.
            while (start < units.size() && units[start] != 0) {
                std::size_t end = units.find(char16_t(0), start);
                // A last name without its terminator runs to the end of the data. start then lands
                // past the end and the loop stops.
                if (end == std::u16string::npos) end = units.size();
                out += utf8(std::u16string_view(units).substr(start, end - start)) + "\n";
                start = end + 1;
            }
            // The last newline is taken off because run adds one after every value that get
            // prints.
            return out.empty() ? out : out.substr(0, out.size() - 1);
        }
        default:
            return hex(v.data);
    }
}

// Sends results to standard output or, with --output, through an AtomicOutput. Call open, write to
// stream, then return the result of finish as the exit status. It keeps a reference to the
// Request, which must outlive it.
class Output {
  public:
    explicit Output(const Request &r) : r_(r) {}
    // Reports a failure itself, so on false the caller only has to return 1.
    bool open() {
        if (r_.output.empty()) return true;
        if (atomic_.open(r_.output)) return true;
        failure("registry", r_.output, std::strerror(errno));
        return false;
    }
    FILE *stream() const { return r_.output.empty() ? stdout : atomic_.stream(); }
    int finish() {
        if (r_.output.empty()) {
            // The writes in run are not checked one by one. Flushing here brings out an error,
            // such as a full disk, that buffering had held back.
            if (std::fflush(stdout) == 0) return 0;
            return failure("registry", "standard output", std::strerror(errno));
        }
        if (atomic_.commit()) return 0;
        return failure("registry", r_.output, std::strerror(errno));
    }

  private:
    const Request &r_;
    AtomicOutput atomic_;
};

std::string store_name() {
    std::string path = win::posix::reg::store_path();
    return path.empty() ? "(no store: neither MBKIT_REGISTRY nor a home folder)" : path;
}

// Builds messages such as "HKLM\Foo value 'Bar': not found", using the key as the user typed it,
// and passes on the status from failure. An empty what means that the key itself is concerned.
int fail(const Request &r, const std::string &what, LSTATUS rc) {
    return failure("registry", store_name(),
                   r.key + (what.empty() ? "" : " " + what) + ": " + describe(rc));
}

int run(const Request &r) {
    const std::u16string name = wide(r.name);
    const std::string value_label = "value '" + r.name + "'";
    Key key;
    LSTATUS rc = ERROR_SUCCESS;
    if (r.action == "set") {
        DWORD type = 0;
        std::string data, error;
        // The data is built before the key is created, so a mistyped number or type leaves no new
        // empty key behind.
        if (!make_data(r, type, data, error)) return usage_error("registry", error);
        if ((rc = key.create(r.root, r.path)) != ERROR_SUCCESS) return fail(r, "", rc);
        rc = win::RegSetValueExW(key.get(), name.c_str(), 0, type,
                                 reinterpret_cast<const BYTE *>(data.data()),
                                 static_cast<DWORD>(data.size()));
        return rc == ERROR_SUCCESS ? 0 : fail(r, value_label, rc);
    }
    if (r.action == "delete") {
        if (!r.has_name) {
            // An empty path means a root key. Deleting a whole root is refused here without
            // touching the store.
            rc = r.path.empty() ? ERROR_ACCESS_DENIED : delete_tree(r.root, r.path);
            return rc == ERROR_SUCCESS ? 0 : fail(r, "", rc);
        }
        if ((rc = key.open(r.root, r.path, KEY_SET_VALUE)) != ERROR_SUCCESS) return fail(r, "", rc);
        rc = win::RegDeleteValueW(key.get(), name.c_str());
        return rc == ERROR_SUCCESS ? 0 : fail(r, value_label, rc);
    }
    if ((rc = key.open(r.root, r.path, KEY_READ)) != ERROR_SUCCESS) return fail(r, "", rc);
    Output out(r);
    if (r.action == "get") {
        Value v;
        // The value is read before the output is opened, so a missing value does not touch the
        // file named by --output. The listing below keeps the same order.
        if ((rc = read_value(key.get(), name, v)) != ERROR_SUCCESS) return fail(r, value_label, rc);
        if (!out.open()) return 1;
        const std::string text = shown(v) + "\n";
        // Written by length, because the text of a value may contain NUL bytes, at which a %s
        // would stop.
        std::fwrite(text.data(), 1, text.size(), out.stream());
        return out.finish();
    }
    Listing listing;
    if ((rc = list_key(key.get(), listing)) != ERROR_SUCCESS) return fail(r, "", rc);
    if (!out.open()) return 1;
    for (const std::u16string &sub : listing.subkeys)
        std::fprintf(out.stream(), "%s\\\n", utf8(sub).c_str());
    for (const Value &v : listing.values) {
        const bool text = v.type == REG_SZ || v.type == REG_EXPAND_SZ || v.type == REG_MULTI_SZ;
        // Unlike get, list keeps the terminators: a REG_SZ value A appears as A\0. Once escaped,
        // the text has no NUL bytes left, so the %s below prints all of it.
        std::string data = text ? escaped(utf8(units_of(v.data))) : hex(v.data);
        std::fprintf(out.stream(), "%s\t%s\t%s\n", escaped(utf8(v.name)).c_str(), type_name(v.type),
                     data.c_str());
    }
    return out.finish();
}

}  // namespace

int cmd_registry(const Args &args) {
    Request r;
    if (int rc = read_request(args, r); rc >= 0) return rc;
    // Must come before the first registry call, because the store is chosen through this variable.
    // store_name then also reports the chosen file in messages.
    if (!r.store.empty()) ::setenv("MBKIT_REGISTRY", r.store.c_str(), 1);
    try {
        return run(r);
    } catch (const std::exception &e) {
        return failure("registry", store_name(), e.what());
    }
}

}  // namespace mbkit::tool

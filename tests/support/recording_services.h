// The recording fake of the Windows-services seam.
//
// While a RecordingServices object lives, the seam's table points every
// entry the wrappers call at a fake that logs the routine's name, each
// argument as a word (pointers by address) and copies of its text arguments
// (const narrow texts as they are, const UTF-16 texts as UTF-8), and returns
// a scripted result. The whole table is saved first and put back afterwards.
//
// Without a script an entry returns the default result (a word, cast to the
// routine's result type). The code-page conversions, local blocks, the heap
// and the last error go to the platform's own routines; the heap and the
// last error are not logged, and any one heap allocation can be made to fail.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/winsvc.h"

namespace mbkit::test {

struct RecordedCall {
    std::string name;
    std::vector<std::uint64_t> args;                // every argument as a word
    std::vector<std::optional<std::string>> texts;  // per argument: a copy of its text, if any
};

// The word an argument is logged as.
template <typename T>
std::uint64_t word_of(T value) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
        return reinterpret_cast<std::uintptr_t>(value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<std::uint64_t>(value);
    else
        return 0;
}

template <typename... A>
std::vector<std::uint64_t> words(A... args) {
    return {word_of(args)...};
}

// UTF-16 as UTF-8 (lone surrogates become U+FFFD).
std::string utf8_of(const char16_t *wide);
std::string utf8_of(const char16_t *wide, std::size_t units);
std::u16string utf16_of(std::string_view utf8);

class RecordingServices {
  public:
    RecordingServices();
    ~RecordingServices();
    RecordingServices(const RecordingServices &) = delete;
    RecordingServices &operator=(const RecordingServices &) = delete;

    const std::vector<RecordedCall> &calls() const { return calls_; }
    std::vector<RecordedCall> calls_named(std::string_view name) const;
    // The only call of that name (a test failure when there is not exactly one).
    RecordedCall only(std::string_view name) const;
    void clear() { calls_.clear(); }

    // A scripted behaviour for one entry; use MBKIT_SCRIPT.
    template <typename Fn, typename F>
    void script(const std::string &name, F behaviour) {
        scripts_[name] = std::function<Fn>(std::move(behaviour));
    }
    void set_default_result(std::uint64_t word) { default_result_ = word; }
    // Off: texts are not copied (for calls with made-up pointers).
    void copy_texts(bool on) { copy_texts_ = on; }

    // Heap allocations (malloc, calloc) seen since the recorder started, and
    // the nth one from now (1: the next) made to fail; 0 fails none.
    int allocations() const { return allocations_; }
    void fail_allocation(int nth) { fail_at_ = nth > 0 ? allocations_ + nth : 0; }

    // Internal to the fakes.
    static RecordingServices &active() { return *active_; }
    template <typename... A>
    void record(const char *name, A... args);
    template <typename Fn>
    std::function<Fn> *script_for(const char *name);
    template <typename R>
    R default_as() const;
    const win::Services &saved() const { return saved_; }
    bool allocation_fails();

  private:
    template <typename T>
    static std::optional<std::string> text_of(T value);

    static RecordingServices *active_;
    win::Services saved_;
    win::ScopedServicesTable guard_;
    std::vector<RecordedCall> calls_;
    std::map<std::string, std::any, std::less<>> scripts_;
    std::uint64_t default_result_ = 0;
    bool copy_texts_ = true;
    int allocations_ = 0;
    int fail_at_ = 0;
};

#define MBKIT_SCRIPT(recorder, Name, ...)                                                   \
    (recorder).script<std::remove_pointer_t<decltype(::mbkit::win::Services::Name)>>(#Name, \
                                                                                     __VA_ARGS__)

template <typename T>
std::optional<std::string> RecordingServices::text_of(T value) {
    if constexpr (std::is_same_v<T, const char *>) {
        if (value != nullptr) return std::string(value);
    } else if constexpr (std::is_same_v<T, const char16_t *>) {
        if (value != nullptr) return utf8_of(value);
    }
    return std::nullopt;
}

template <typename... A>
void RecordingServices::record(const char *name, A... args) {
    if (copy_texts_)
        calls_.push_back(RecordedCall{name, {word_of(args)...}, {text_of(args)...}});
    else
        calls_.push_back(RecordedCall{name, {word_of(args)...}, {}});
}

template <typename Fn>
std::function<Fn> *RecordingServices::script_for(const char *name) {
    auto it = scripts_.find(std::string_view(name));
    return it == scripts_.end() ? nullptr : std::any_cast<std::function<Fn>>(&it->second);
}

template <typename R>
R RecordingServices::default_as() const {
    if constexpr (std::is_pointer_v<R>)
        return reinterpret_cast<R>(static_cast<std::uintptr_t>(default_result_));
    else
        return static_cast<R>(default_result_);
}

}  // namespace mbkit::test

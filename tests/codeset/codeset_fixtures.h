// Small fixtures for the codeset tests: the native codeset and the system
// settings set for the length of a test and restored afterwards, and hex
// dumps for readable failures.
#pragma once

#include <unicode/ucnv.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "codeset/registry.h"
#include "frame/state.h"
#include "frame/winsvc.h"
#include "mbkit/codeset.h"
#include "support/guards.h"

namespace mbkit::test {

// GetACP answers the given code page while the object lives.
class FakeAnsiCodePage {
  public:
    explicit FakeAnsiCodePage(UINT code_page) : service_(&win::Services::GetACP, answer) {
        value() = code_page;
    }

  private:
    static UINT &value() {
        static UINT v = 1252;
        return v;
    }
    static UINT answer() { return value(); }
    win::ScopedService<UINT (*)()> service_;
};

// GetSystemDefaultLangID answers the given identifier while the object lives.
class FakeSystemLanguage {
  public:
    explicit FakeSystemLanguage(LANGID langid)
        : service_(&win::Services::GetSystemDefaultLangID, answer) {
        value() = langid;
    }

  private:
    static LANGID &value() {
        static LANGID v = 0x0409;
        return v;
    }
    static LANGID answer() { return value(); }
    win::ScopedService<LANGID (*)()> service_;
};

inline std::string hex(std::string_view bytes) {
    std::string out;
    char two[4];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02X ", c);
        out += two;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace mbkit::test

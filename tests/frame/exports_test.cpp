// The shared library exports exactly the ordinal table's names (numbered and
// unnumbered, plus mbkit_entry_point), and every ordinal resolves to its
// function.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "mbkit/mode.h"
#include "support/ordinal_table.h"

namespace {

// Compares what the built library offers with the ordinal table. exported_functions runs nm over
// the dynamic symbols and keeps defined functions, strong or weak, cut at the first '@' so that a
// versioned name matches the plain one. If nm cannot be started the set is empty, which the first
// test reports as a mismatch. The other tests ask mbkit_entry_point for functions by number, in
// the loaded library and in the linked copy.
std::set<std::string> exported_functions() {
    std::set<std::string> names;
    std::string cmd = std::string(MBKIT_NM) + " -D --defined-only '" MBKIT_SHARED_LIB_PATH "'";
    FILE *nm = popen(cmd.c_str(), "r");
    if (nm == nullptr) return names;
    char line[512];
    while (std::fgets(line, sizeof line, nm)) {
        char type = 0;
        char name[400];
        unsigned long long addr = 0;
        if (std::sscanf(line, "%llx %c %399s", &addr, &type, name) == 3 &&
            (type == 'T' || type == 'W'))
            names.insert(std::string(name).substr(0, std::string(name).find('@')));
    }
    pclose(nm);
    return names;
}

TEST(Exports, SharedLibraryExportsExactlyTheTable) {
    std::set<std::string> expected{"mbkit_entry_point"};
    for (const auto &row : mbkit::test::read_ordinal_table())
        expected.insert(row.name);
    // The Linux library is a POSIX build: both unnumbered sections are exported.
    for (const char *section : {"by-name", "posix"})
        for (const auto &name : mbkit::test::read_ordinal_section(section))
            expected.insert(name);
    // If the table and both sections came back empty, only mbkit_entry_point would be expected, so
    // the test stops here.
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(exported_functions(), expected);
}

TEST(Exports, EveryOrdinalResolvesToItsFunction) {
    void *lib = dlopen(MBKIT_SHARED_LIB_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Lookup = void *(*)(unsigned);
    auto lookup = reinterpret_cast<Lookup>(dlsym(lib, "mbkit_entry_point"));
    ASSERT_NE(lookup, nullptr);
    std::set<unsigned> ordinals;
    for (const auto &row : mbkit::test::read_ordinal_table()) {
        ordinals.insert(row.ordinal);
        void *by_name = dlsym(lib, row.name.c_str());
        // Checked on its own, because a name and an ordinal that both resolve to null would pass
        // the comparison below.
        EXPECT_NE(by_name, nullptr) << row.name;
        EXPECT_EQ(lookup(row.ordinal), by_name) << row.ordinal << " " << row.name;
    }
    // Gaps in the numbering up to 999 must give null, not a neighbouring function.
    for (unsigned o = 0; o < 1000; ++o) {
        if (!ordinals.count(o)) {
            EXPECT_EQ(lookup(o), nullptr) << o;
        }
    }
    dlclose(lib);
}

TEST(Exports, StaticLookupMatchesLinkedFunctions) {
    EXPECT_EQ(mbkit_entry_point(806), reinterpret_cast<void *>(&u8setmode));
    EXPECT_EQ(mbkit_entry_point(0), nullptr);
    EXPECT_EQ(mbkit_entry_point(100000), nullptr);
}

}  // namespace

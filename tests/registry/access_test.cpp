// A store the process may not write, for real: the checks run as uid 65534
// (CI runs as root, whom file modes never stop). Reads work; asking for
// write access is ERROR_ACCESS_DENIED.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "mbkit/regcfg.h"
#include "registry/registry_fixture.h"

namespace {

using mbkit::test::Expect;
using mbkit::test::hand_over;
using mbkit::test::RegistryTest;
using mbkit::test::run_unprivileged;
using mbkit::test::ScopedEnv;
namespace win = mbkit::win;

// Filled only in the forked child that run_unprivileged starts, so the check must compare the
// texts itself before it returns.
std::vector<std::string> g_boxes;

int record_box(HWND, LPCSTR text, LPCSTR, UINT) {
    g_boxes.push_back(text);
    return IDOK;
}

// Everything a process that may only read the store sees.
std::string check_read_only() {
    // A gtest failure recorded in the child would not reach the parent, so mismatches are gathered
    // as text and sent back through the pipe; an empty text means success.
    Expect e;
    // Root bypasses file modes, so the denials expected below would prove nothing if the change of
    // user had not taken hold.
    if (::geteuid() == 0) e.text += "still root: file modes would not apply\n";
    win::ScopedService box(&win::Services::MessageBoxA, record_box);
    HKEY key = nullptr;
    e.eq("open for reading",
         win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vostra\\KVServer", 0, KEY_READ, &key),
         ERROR_SUCCESS);
    // Zero-filled, so the comparison below finds a terminator even when the read failed.
    char out[512] = {};
    DWORD size = sizeof out;
    e.eq("read a value",
         win::RegQueryValueExA(key, "Home", nullptr, nullptr, reinterpret_cast<BYTE *>(out), &size),
         ERROR_SUCCESS);
    if (std::string(out) != "/srv") e.text += "value read wrong: " + std::string(out) + "\n";
    win::RegCloseKey(key);

    // Each of these rights includes writing values, so the refusal has to come at open or create
    // time; no handle is expected, and none is closed.
    for (REGSAM rights : {REGSAM{KEY_SET_VALUE}, REGSAM{KEY_ALL_ACCESS}, REGSAM{KEY_WRITE}}) {
        HKEY denied = nullptr;
        e.eq("open for writing",
             win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vostra\\KVServer", 0, rights,
                                &denied),
             ERROR_ACCESS_DENIED);
        e.eq("create for writing",
             win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vostra\\KVServer", 0, nullptr, 0,
                                  rights, nullptr, &denied, nullptr),
             ERROR_ACCESS_DENIED);
    }
    // Zero is neither documented disposition, so a call that leaves it untouched shows up as a
    // mismatch.
    DWORD disposition = 0;
    e.eq("create an existing key for reading",
         win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vostra\\KVServer", 0, nullptr, 0,
                              KEY_READ, nullptr, &key, &disposition),
         ERROR_SUCCESS);
    e.eq("disposition", disposition, DWORD{REG_OPENED_EXISTING_KEY});
    win::RegCloseKey(key);
    // The same KEY_READ request that just succeeded fails here, because a key that does not exist
    // yet would have to be written to the store.
    e.eq("create a new key for reading",
         win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\New", 0, nullptr, 0, KEY_READ, nullptr,
                              &key, nullptr),
         ERROR_ACCESS_DENIED);
    // A predefined root needs no open call, so the denial has to come from the write itself.
    e.eq("write through a root",
         win::RegSetValueExA(HKEY_LOCAL_MACHINE, "x", 0, REG_SZ, reinterpret_cast<const BYTE *>(""),
                             1),
         ERROR_ACCESS_DENIED);
    e.eq("delete a key", win::RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Vostra\\KVServer\\Sub"),
         ERROR_ACCESS_DENIED);

    // The settings entry points: reads work, writes fail, the version key's
    // creation shows the key message.
    e.eq("regcfggetstring", regcfggetstring(nullptr, "Home", out), 1);
    e.eq("regcfgsetstring", regcfgsetstring(nullptr, "Home", "/tmp"), 0);
    e.eq("regcfgcreatekey", regcfgcreatekey("Sub"), 0);
    // Of the settings calls here this is the one that shows a box; the list compared at the end
    // has exactly one entry, so a message from another call also fails the check.
    e.eq("regcfgversionset", regcfgversionset("Prod", "Version", "2"), 0);
    e.eq("regcfgversionget", regcfgversionget("Prod", "Version", out, sizeof out), 1);
    // The tool reads, and says why it cannot write.
    auto set = mbkit::test::run_tool("registry set 'Software\\Vostra\\KVServer' Home /x");
    if (set.status != 1 || set.err.find("access denied") == std::string::npos)
        e.text += "tool set: " + set.err + "\n";
    auto get = mbkit::test::run_tool("registry get 'Software\\Vostra\\KVServer' Home");
    if (get.out != "/srv\n") e.text += "tool get: " + get.out + get.err + "\n";

    const std::vector<std::string> want = {"Error: unable to open key: access denied."};
    if (g_boxes != want)
        e.text += "boxes: " + (g_boxes.empty() ? std::string("none") : g_boxes[0]) + "\n";
    return e.text;
}

class ReadOnlyStoreTest : public RegistryTest {
  protected:
    // The store gets a folder of its own, so that folder's mode can change while the scratch
    // folder stays searchable (0755) for uid 65534. The variable must be set again before the
    // first settings call, or the keys would land in the store chosen by RegistryTest.
    ReadOnlyStoreTest() {
        folder_ = dir_.file("store");
        store_ = folder_ + "/registry.db";
        env_.set("MBKIT_REGISTRY", store_.c_str());
        // Written while still privileged, then handed over.
        regcfgcreatekey("Sub");
        // Works without creating the server key by name, because creating "Sub" made its parent as
        // well; setting a string needs an existing key.
        regcfgsetstring(nullptr, "Home", "/srv");
        regcfgversionset("Prod", "Version", "1");
        ::chmod(dir_.path().c_str(), 0755);
    }
    std::string folder_;
};

TEST_F(ReadOnlyStoreTest, ReadOnlyFileStillReads) {
    // The folder stays writable for its new owner, so the 0400 file alone stops the writes.
    hand_over(folder_, 0700);
    hand_over(store_, 0400);
    EXPECT_EQ(run_unprivileged(check_read_only), "");
}

TEST_F(ReadOnlyStoreTest, ReadOnlyFolderStillReads) {
    // The file may be written, but its journal could not be created.
    hand_over(store_, 0600);
    hand_over(folder_, 0500);
    EXPECT_EQ(run_unprivileged(check_read_only), "");
}

TEST_F(RegistryTest, AStoreThatCannotBeCreatedAnswersAccessDenied) {
    ::chmod(dir_.path().c_str(), 0755);
    const std::string folder = dir_.file("locked");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // Neither "sub" nor the file exists, so a write would first have to create a folder inside
    // "locked".
    const std::string store = folder + "/sub/registry.db";
    env_.set("MBKIT_REGISTRY", store.c_str());
    EXPECT_EQ(run_unprivileged([] {
                  Expect e;
                  HKEY key = nullptr;
                  e.eq("create",
                       win::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
                       ERROR_ACCESS_DENIED);
                  // Reading needs no store to be created, so a missing one looks like a missing
                  // key, not like a denial.
                  e.eq("read",
                       win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key),
                       ERROR_FILE_NOT_FOUND);
                  return e.text;
              }),
              "");
}

}  // namespace

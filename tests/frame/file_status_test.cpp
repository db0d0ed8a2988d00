// GetFileAttributesA/W on POSIX: attributes from the mode, failures in
// Windows terms, non-ASCII names in every form.
#include <sys/stat.h>

#include "frame/file_fixture.h"

namespace {

namespace win = mbkit::win;
using mbkit::test::FormScope;
using mbkit::test::kNameForms;
using mbkit::test::NameForm;
using mbkit::test::ScratchDir;
using mbkit::test::to_utf16;

// Checks that GetFileAttributesA and GetFileAttributesW derive attributes from a file's type and
// mode, and report failures through GetLastError. A table of paths goes through both forms first;
// then non-ASCII names are created and queried under each entry of kNameForms, with FormScope
// setting the code page for the pass.
TEST(GetFileAttributes, FilesFoldersAndFailures) {
    ScratchDir dir;
    std::string file = dir.write("file", "x");
    std::string locked = dir.write("locked", "x");
    ::chmod(locked.c_str(), 0444);
    std::string folder = dir.file("sub");
    ::mkdir(folder.c_str(), 0555);
    struct Row {
        std::string path;
        DWORD attributes;
        DWORD error;
    };
    // Modes 0444 and 0555 have no write bit, which shows as READONLY, and a folder carries that
    // flag beside DIRECTORY. A regular file used as a folder counts as a missing path.
    const Row rows[] = {
        {file, FILE_ATTRIBUTE_NORMAL, 0},
        {locked, FILE_ATTRIBUTE_READONLY, 0},
        {folder, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY, 0},
        {dir.file("absent"), INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {dir.file("absent/x"), INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {file + "/x", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
    };
    for (const Row &r : rows) {
        // Cleared so that a code left by an earlier row cannot satisfy the check below.
        win::SetLastError(0);
        EXPECT_EQ(win::GetFileAttributesW(to_utf16(r.path).c_str()), r.attributes) << r.path;
        EXPECT_EQ(win::GetFileAttributesA(r.path.c_str()), r.attributes) << r.path;
        if (r.error != 0) {
            EXPECT_EQ(win::GetLastError(), r.error) << r.path;
        }
    }
    for (const NameForm &form : kNameForms) {
        FormScope scope(form);
        for (const std::string &name : {mbkit::test::kLatinName, mbkit::test::kJapaneseName}) {
            // Windows-1252 has no Japanese characters, so that name is tried only under 65001 and
            // in the wide form.
            if (!form.can_name(name)) continue;
            std::string path = dir.write(name, "");
            DWORD got = form.wide() ? win::GetFileAttributesW(to_utf16(path).c_str())
                                    : win::GetFileAttributesA(form.narrow(path).c_str());
            EXPECT_EQ(got, DWORD{FILE_ATTRIBUTE_NORMAL}) << form.label << " " << name;
        }
    }
}

}  // namespace

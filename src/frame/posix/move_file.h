// Moving files without ever replacing a file silently: the core of
// MoveFileExA/W and of the runtime's rename/_wrename. Paths are UTF-8 as the
// file system spells them; results are 0 or an errno value.
#pragma once

#include <string>

namespace mbkit::win::posix {

// Moves from to to; EEXIST when to exists. Uses renameat2(RENAME_NOREPLACE),
// and on file systems without it a hard link then unlink (which also fails
// when to exists).
int move_no_replace(const std::string &from, const std::string &to);

// Moves a regular file to another file system: copies it (mode kept), then
// removes from. With replace an existing to is replaced atomically (the copy
// is renamed over it), else EEXIST. Folders give EXDEV.
int copy_then_remove(const std::string &from, const std::string &to, bool replace);

}  // namespace mbkit::win::posix

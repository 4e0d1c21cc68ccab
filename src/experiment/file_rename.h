#pragma once
// Putting a file that was made whole under a temporary name in place: a
// rename that never replaces what is there, and the folder's entry synced,
// so that after a power cut the name shows the whole file or nothing.
#include <string>

namespace movrant::exp {

// Renames `from` to `to` unless `to` exists (then EEXIST). 0 or an errno.
int RenameWithoutReplacing(const std::string& from, const std::string& to);

// Makes the folder's entries (a rename into it) reach the disk.
void SyncFolderOf(const std::string& path);

// A new empty file beside `path`, named ".NAME.neu-PID-N", made with the
// permissions the umask allows, like any document; mkstemp would make it
// private. Its descriptor, or -1 with errno.
int CreateHiddenBeside(const std::string& path, std::string& name);

}  // namespace movrant::exp

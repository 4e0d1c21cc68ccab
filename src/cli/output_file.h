#pragma once
// The file a command writes its text to (--out), handled so that a run that
// ends before it writes leaves the file system as it found it, and a named
// pipe or a link behaves as it does for any careful program: the path is
// judged without opening it (opening a pipe waits for its reader; creating a
// file would leave one behind), then opened exactly once.
#include <string>

namespace movrant::cli {

// Whether `path` can take the text: an existing file, or whatever a link
// leads to, that may be written; or a new file in a folder that may be
// written, also at the end of a dangling link. False with errno set.
bool OutPathWritable(const std::string& path);

// Opens `path` for writing, created or emptied; through a link its target is
// written and the link stays. A named pipe is opened as it is. -1 with errno
// set.
int OpenOutFile(const std::string& path);

// True when both name one existing file (same device and inode), whichever
// names and links lead there.
bool SameFile(const std::string& a, const std::string& b);

// True when `out` is the experiment file at `experiment` or one of the
// journal files SQLite keeps beside it.
bool IsExperimentFile(const std::string& out, const std::string& experiment);

}  // namespace movrant::cli

#pragma once

// A new file beside the one it will replace, for outputs written under another name and renamed
// when whole: a failure then leaves the old file, or none, never a torn one.

#include <string>

namespace zentrel {

// Creates ".<name>.<pid>-<n>.tmp" in the folder of `target` for writing, with the permissions a
// new file gets (0666 less the umask). O_EXCL makes the name new: a file already there, the user's
// or another process's, is never opened. Returns the descriptor and sets `path`; returns -1 with
// errno set when no such file can be made.
int create_temporary_beside(const std::string& target, std::string& path);

// Removes the temporary files of `target` left by processes that are gone (killed before their
// rename): ".<name>.<pid>-<n>.tmp" whose process no longer runs. Returns how many it removed.
int remove_stale_temporaries(const std::string& target);

}  // namespace zentrel

#pragma once

// A file written whole in one go, for the outputs that are made complete in memory first: the
// chart pictures and the report page. A reader never sees it half written: the bytes go to a
// temporary file beside it, which replaces it only once they are all there.

#include <string>
#include <string_view>

namespace zentrel {

// Writes `bytes` to `path`, replacing the file there. The temporary file is made by
// create_temporary_beside (system/temporary_file.h: a new name in the same folder, the
// permissions a new file would get) and renamed over `path`.
// A symbolic link is followed, and the file it names is replaced. When `path` exists and is not
// a regular file (/dev/null, a pipe), the bytes go straight to it. Throws std::runtime_error
// "cannot write PATH: REASON" with the system's reason when any step fails; the old file is
// then left as it was, and the temporary file removed.
void write_whole_file(const std::string& path, std::string_view bytes);

// Writes all of `bytes` to the descriptor, again after an interrupted or partial write; false with
// errno set when a write fails (ENOSPC when the system takes no byte).
bool write_all(int fd, std::string_view bytes);

}  // namespace zentrel

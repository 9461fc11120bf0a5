/*
 * Copies a stream whole into a temporary file, so that it can be gone over more than once, and
 * leaves a regular file to be read in place. The copy is handed back flushed and rewound, ready
 * for a reader and for access through its descriptor.
 */
#include "study_input/stream_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "base/study_input_error.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

std::string system_reason(int error) {
  return std::generic_category().message(error);
}

std::string shown(const std::string& path) {
  return path == "-" ? "standard input" : delimited_excerpt(path);
}

// A directory counts as regular too, so that it gets no copy and is left to the reader.
bool is_regular(const std::string& path) {
  struct stat status {};
  if (path == "-") return fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode);
  // A path that cannot be looked at is the reader's to report.
  return stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

}  // namespace

OwnedFile copied_stream(const std::string& path) {
  if (is_regular(path)) return nullptr;
  std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (in == nullptr)
    throw StudyInputError(shown(path) + ": cannot be opened: " + system_reason(errno));
  // Null for standard input, which is not to be closed here; a null unique_ptr does not call its
  // deleter.
  const OwnedFile source(in == stdin ? nullptr : in);
  OwnedFile copy(std::tmpfile());
  if (copy == nullptr)
    throw StudyInputError(shown(path) + ": cannot be copied: " + system_reason(errno));
  std::vector<char> buffer(256 * 1024);
  for (;;) {
    // Cleared so that a reason left by an earlier call is not reported; if it is still 0 after a
    // failure, EIO stands in.
    errno = 0;
    const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), in);
    if (read > 0 && std::fwrite(buffer.data(), 1, read, copy.get()) != read)
      throw StudyInputError(shown(path) +
                            ": cannot be copied: " + system_reason(errno != 0 ? errno : EIO));
    if (read < buffer.size()) {
      if (std::ferror(in))
        throw StudyInputError(shown(path) +
                              ": cannot be read: " + system_reason(errno != 0 ? errno : EIO));
      if (std::feof(in)) break;
    }
  }
  // Bytes still in the buffer would be missing for whoever reads through the descriptor, and a
  // failed write may show only here.
  if (std::fflush(copy.get()) != 0)
    throw StudyInputError(shown(path) + ": cannot be copied: " + system_reason(errno));
  std::rewind(copy.get());
  return copy;
}

}  // namespace zentrel

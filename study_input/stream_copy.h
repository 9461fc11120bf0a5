#pragma once

// A design given as a stream (standard input from a pipe, a FIFO, a device) is read once: copied
// whole into an unnamed temporary file first, its records can be counted before any row is read,
// as a regular file's are, so that a design that will be refused is refused at once.

#include <cstdio>
#include <memory>
#include <string>

namespace zentrel {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// Null when `path` ("-": standard input) is a regular file, which is read where it is; else the
// stream's bytes in a temporary file (gone once closed), at its start. Throws StudyInputError
// "PATH: cannot be opened/read: REASON", or "PATH: cannot be copied: REASON" when the copy cannot
// be written.
OwnedFile copied_stream(const std::string& path);

}  // namespace zentrel

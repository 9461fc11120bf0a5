/*
 * Sorts errno values into a few result codes, gives each its text and builds the exceptions from
 * the two. Both io_error_code and io_error classify through named_code, whose 0 means that no
 * named code fits, and each handles that case itself.
 */
#include "results/io_error.h"

#include <cerrno>
#include <cstdio>

namespace zentrel {
namespace {

constexpr int kFileNotFound = 2;
constexpr int kInvalidFilename = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidFileHandle = 6;
constexpr int kDiskFull = 101;

// The named code for an errno, or 0 when it has none.
int named_code(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kInvalidFilename;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return kAccessDenied;
    case EBADF:
      return kInvalidFileHandle;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    default:
      return 0;
  }
}

// At least three digits are printed, so 5 reads 005; the longest int makes 36 characters and the
// terminator, within the 48.
std::string unknown_error_message(int code) {
  char text[48];
  std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", code);
  return text;
}

}  // namespace

int io_error_code(int errno_value) {
  const int code = named_code(errno_value);
  // An unnamed errno can coincide with a named code: EIO gives 5, and so does EACCES. The text
  // therefore cannot be recovered from this result alone, which is why io_error starts from the
  // errno.
  return code != 0 ? code : errno_value;
}

std::string io_error_message(int code) {
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kInvalidFilename:
      return "Invalid filename";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "Access denied";
    case kInvalidFileHandle:
      return "Invalid file handle";
    case kDiskFull:
      return "Disk Full";
    default:
      return unknown_error_message(code);
  }
}

InOutError io_error(int errno_value) {
  const int code = named_code(errno_value);
  if (code == 0) return InOutError(errno_value, unknown_error_message(errno_value));
  return InOutError(code, io_error_message(code));
}

void throw_io_error(int errno_value) {
  throw io_error(errno_value);
}

InOutError not_a_file_error() {
  return InOutError(kAccessDenied, io_error_message(kAccessDenied));
}

// A short write sets no errno to translate, so the code is fixed here.
void throw_short_write() {
  throw InOutError(kDiskFull, io_error_message(kDiskFull));
}

}  // namespace zentrel

#pragma once

#include <string>

#include "base/errors.h"

namespace zentrel {

// The results file's code for an operating-system error number: 2 not found, 3 bad path,
// 4 no handle left, 5 access denied, 6 bad handle, 101 disk full; any other errno is its own code.
int io_error_code(int errno_value);

// The message for a code: "File not found", ..., "Unknown Run-Time error : %3.3d" for the rest.
std::string io_error_message(int code);

// The error for an operating-system error number. An errno without a code of its own keeps the
// "Unknown Run-Time error" message even where its number equals one of the named codes (EIO is
// 5), so that it is never reported as, say, "Access denied".
InOutError io_error(int errno_value);

// Throws InOutError for an operating-system error number.
[[noreturn]] void throw_io_error(int errno_value);

// The error for a results file that is no file but a FIFO or a socket: "Access denied" (code 5),
// as for a folder of that name, since the runs cannot be kept there.
InOutError not_a_file_error();

// Throws InOutError for a write or close that handed over fewer bytes than it held.
[[noreturn]] void throw_short_write();

}  // namespace zentrel

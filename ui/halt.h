#pragma once

namespace zentrel {

// Ends the process at once with `exit_code`, from wherever it is called: the standard output
// and error streams are flushed, nothing else (an open results file is left as it is), and no
// caller below on the stack ever resumes.
[[noreturn]] void halt(int exit_code);

}  // namespace zentrel

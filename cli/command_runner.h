#pragma once

// What the three commands share around their work: exit statuses, the usage-error message, the
// answer to a line that asks for no run, and the frame every main runs in.

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "cli/shared_options.h"

namespace zentrel {

// Exit statuses: 0 when the work completed, 1 when an error ended it, 2 for bad input (nothing
// run or overwritten), 128 + N when signal N interrupted it.
inline constexpr int kExitCompleted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitBySignalBase = 128;

// "PROGRAM: MESSAGE\nTry 'PROGRAM --help' for more information." on standard error; returns
// kExitUsage.
int report_usage_error(const std::string& program, const std::string& message);

// For a line that asks for no run: prints the help or the version text `version` and returns
// kExitCompleted, or reports the usage error `error`. None for a line to run.
std::optional<int> answer_without_run(CommandAction action, const std::string& program,
                                      const std::string& error,
                                      const std::function<std::string()>& help,
                                      const std::string& version = "");

// What the commands tell of `error`: its message, or "Out of memory" for a failed allocation.
// Allocates nothing.
const char* error_text(const std::exception& error);

// `message` with a full stop at its end, unless it has one.
std::string with_full_stop(const std::string& message);

// Runs a command's work and returns its exit status. An exception that escapes the work is
// reported as "PROGRAM: what." with kExitFailed; standard output is flushed, and a failed write to
// it turns a completed status into kExitFailed. Whatever would end the program without a word (an
// exception of another kind, or one that leaves a thread) is reported as "PROGRAM: internal
// error: ..." with kExitFailed, a failed allocation anywhere as "PROGRAM: Out of memory."; these
// reports allocate nothing. SIGXFSZ is ignored, so a write past a file-size limit fails like one
// to a full disk.
int run_command_frame(const std::string& program, const std::function<int()>& work);

}  // namespace zentrel

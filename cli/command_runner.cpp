#include "cli/command_runner.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "base/errors.h"
#include "text/printable_text.h"

namespace zentrel {

namespace {

// The program the last-resort handler names; set before any thread starts.
std::string& program_name() {
  static std::string name = "zentrel";
  return name;
}

// What std::terminate would end without a word: the exception in flight, if any, is named and the
// program ends with kExitFailed at once, as nothing can be trusted to clean up any more.
[[noreturn]] void report_internal_error() {
  std::string what = "the program cannot go on";
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      what = error.what();
    } catch (...) {
      what = "an exception of an unknown kind";
    }
  }
  std::fprintf(stderr, "%s: internal error: %s\n", program_name().c_str(),
               with_full_stop(what).c_str());
  std::_Exit(kExitFailed);
}

}  // namespace

int report_usage_error(const std::string& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(),
               printable_text(message).c_str(), program.c_str());
  return kExitUsage;
}

std::optional<int> answer_without_run(CommandAction action, const std::string& program,
                                      const std::string& error,
                                      const std::function<std::string()>& help,
                                      const std::string& version) {
  switch (action) {
    case CommandAction::Help:
      std::fputs(help().c_str(), stdout);
      return kExitCompleted;
    case CommandAction::Version:
      std::fputs(version.c_str(), stdout);
      return kExitCompleted;
    case CommandAction::UsageError:
      return report_usage_error(program, error);
    case CommandAction::Run:
      break;
  }
  return std::nullopt;
}

std::string with_full_stop(const std::string& message) {
  return !message.empty() && message.back() == '.' ? message : message + ".";
}

int run_command_frame(const std::string& program, const std::function<int()>& work) {
  program_name() = program;
  std::set_terminate(report_internal_error);
  // Under a file-size limit a write past it then fails with EFBIG, which the outputs handle (a
  // table is cut back to its last whole row, a chart keeps its old file) and report, instead of
  // the signal ending the process in the middle of a row.
  std::signal(SIGXFSZ, SIG_IGN);
  int status = kExitFailed;
  try {
    status = work();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(),
                 with_full_stop(OutOfMemoryError().what()).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), with_full_stop(error.what()).c_str());
  } catch (...) {
    std::fprintf(stderr, "%s: internal error: an exception of an unknown kind.\n", program.c_str());
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: cannot write to standard output: %s.\n", program.c_str(),
                 std::strerror(errno));
    if (status == kExitCompleted) status = kExitFailed;
  }
  return status;
}

}  // namespace zentrel

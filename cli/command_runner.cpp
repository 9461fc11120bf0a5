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

// "PROGRAM: PREFIXMESSAGE." on standard error, allocating nothing: the memory may be what ran out.
void print_message(const char* program, const char* prefix, const char* message) {
  const std::size_t length = std::strlen(message);
  const bool stop = length > 0 && message[length - 1] == '.';
  std::fprintf(stderr, "%s: %s%s%s\n", program, prefix, message, stop ? "" : ".");
}

// What std::terminate would end without a word: the exception in flight, if any, is named and the
// program ends with kExitFailed at once, as nothing can be trusted to clean up any more.
[[noreturn]] void report_internal_error() {
  const char* prefix = "internal error: ";
  const char* what = "the program cannot go on";
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      prefix = "";  // a memory failure, wherever it arose, is told as every other one
      what = kOutOfMemory;
    } catch (const std::exception& error) {
      what = error.what();
    } catch (...) {
      what = "an exception of an unknown kind";
    }
  }
  print_message(program_name().c_str(), prefix, what);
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

const char* error_text(const std::exception& error) {
  return dynamic_cast<const std::bad_alloc*>(&error) != nullptr ? kOutOfMemory : error.what();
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
    print_message(program.c_str(), "", kOutOfMemory);
  } catch (const std::exception& error) {
    print_message(program.c_str(), "", error.what());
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

#include "cli/command_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <thread>

#include "base/errors.h"
#include "text/printable_text.h"

namespace zentrel {

int core_count() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

std::optional<std::string> picture_paths_problem(const std::optional<std::string>& plots,
                                                 const std::optional<std::string>& report) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (plots && !fs::is_directory(*plots) && !fs::create_directories(*plots, error))
    return "--plots " + *plots + ": the folder cannot be made" +
           (error ? ": " + error.message() : "");
  if (report) {
    const fs::path folder = fs::path(*report).parent_path();
    if (!folder.empty() && !fs::is_directory(folder))
      return "--report " + *report + ": the folder " + folder.string() + " does not exist";
  }
  return std::nullopt;
}

int report_usage_error(const std::string& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(),
               printable_text(message).c_str(), program.c_str());
  return kExitUsage;
}

std::string with_full_stop(const std::string& message) {
  return !message.empty() && message.back() == '.' ? message : message + ".";
}

int run_command_frame(const std::string& program, const std::function<int()>& work) {
  int status = kExitFailed;
  try {
    status = work();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), with_full_stop(OutOfMemoryError().what()).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), with_full_stop(error.what()).c_str());
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: cannot write to standard output: %s.\n", program.c_str(),
                 std::strerror(errno));
    if (status == kExitCompleted) status = kExitFailed;
  }
  return status;
}

}  // namespace zentrel

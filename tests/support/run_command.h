#pragma once

// The real commands as a user runs them, for the end-to-end tests of the command line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace zentrel::testing {

struct CommandResult {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// A command started but not yet waited for: its process id and where its output goes.
struct RunningCommand {
  pid_t pid = -1;
  std::string out_path;
  std::string err_path;
};

// Starts `program` with `args` in `work_dir`, stdin from /dev/null, stdout and stderr into files
// in `capture`, and nothing in the environment but `environment` (and the sanitizers' settings of
// this test run, so that a sanitizer build of the command knows its suppressions).
inline RunningCommand start_command(const std::string& program,
                                    const std::filesystem::path& work_dir,
                                    const std::vector<std::string>& args,
                                    const std::vector<std::string>& environment,
                                    const TempDir& capture) {
  RunningCommand running;
  running.out_path = capture.file("stdout");
  running.err_path = capture.file("stderr");
  const std::string dir = work_dir.string();

  std::vector<std::string> arg_texts{program};
  arg_texts.insert(arg_texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : arg_texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_texts = environment;
  for (const char* name : {"LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* value = std::getenv(name)) env_texts.push_back(std::string(name) + "=" + value);
  std::vector<char*> envp;
  for (std::string& text : env_texts) envp.push_back(text.data());
  envp.push_back(nullptr);

  running.pid = fork();
  if (running.pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(running.out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(running.err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (running.pid < 0) ADD_FAILURE() << "could not start " << program;
  return running;
}

// Waits for the command; `status` receives waitpid's status. Returns its output.
inline CommandResult wait_for_command(const RunningCommand& running, int& status) {
  CommandResult result;
  status = 0;
  if (running.pid < 0 || waitpid(running.pid, &status, 0) != running.pid) {
    ADD_FAILURE() << "could not wait for the command";
    return result;
  }
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = read_file(running.out_path);
  result.err = read_file(running.err_path);
  return result;
}

// Runs `program` with `args` in `work_dir`, stdin from /dev/null, stdout and stderr captured, and
// nothing in the environment but `environment`.
inline CommandResult run_command(const std::string& program, const std::filesystem::path& work_dir,
                                 const std::vector<std::string>& args,
                                 const std::vector<std::string>& environment = {"LC_ALL=C"}) {
  TempDir capture;
  int status = 0;
  CommandResult result =
      wait_for_command(start_command(program, work_dir, args, environment, capture), status);
  EXPECT_TRUE(WIFEXITED(status)) << program << " did not exit normally, status " << status;
  return result;
}

}  // namespace zentrel::testing

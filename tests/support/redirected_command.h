#pragma once

// The real commands run with standard input and output where a shell would send them (files of
// the work folder), with a deadline, and the state of a folder to compare before and after.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace zentrel::testing {

namespace fs = std::filesystem;

// Longer than any refusal takes, even on a loaded machine; a command still running then is
// killed, so that a command waiting on a FIFO fails the test instead of hanging it.
inline constexpr std::chrono::milliseconds kRefusalDeadline(1000);

inline std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  bool finished = false;  // within the deadline
  int exit_status = -1;
  std::string out;
  std::string err;
};

// Runs `program` in `dir` with standard input from the file `in` there ("": /dev/null) and
// standard output appended to the file `out` there ("": a file of its own), for at most
// `deadline` (none: as long as it takes).
inline Outcome run(const std::string& program, const fs::path& dir,
                   const std::vector<std::string>& args, const std::string& in = "",
                   const std::string& out = "",
                   std::optional<std::chrono::milliseconds> deadline = kRefusalDeadline) {
  TempDir capture;
  const std::string out_path = out.empty() ? capture.file("stdout") : (dir / out).string();
  const std::string in_path = in.empty() ? "/dev/null" : (dir / in).string();
  std::vector<std::string> texts{program};
  texts.insert(texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  char lc_all[] = "LC_ALL=C";
  char* envp[] = {lc_all, nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    const int in_fd = open(in_path.c_str(), O_RDONLY);
    const int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int err_fd = open(capture.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(in_fd, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    execve(argv[0], argv.data(), envp);
    _exit(127);
  }
  Outcome outcome;
  if (pid < 0) {
    ADD_FAILURE() << "could not start " << program;
    return outcome;
  }
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      outcome.finished = true;
      break;
    }
    if (deadline && std::chrono::steady_clock::now() - start > *deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = out.empty() ? read_all(out_path) : "";
  outcome.err = read_all(capture.file("stderr"));
  return outcome;
}

// Every entry under the folder, hidden ones too, and what it is: a file's bytes, or its kind.
inline std::map<std::string, std::string> folder_state(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = entry.symlink_status();
    std::string& what = entries[fs::relative(entry.path(), folder).string()];
    if (fs::is_regular_file(status))
      what = read_all(entry.path());
    else if (fs::is_directory(status))
      what = "<folder>";
    else if (fs::is_fifo(status))
      what = "<fifo>";
    else
      what = "<other>";
  }
  return entries;
}

}  // namespace zentrel::testing

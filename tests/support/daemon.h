#pragma once

// Real daemons for the tests that run the commands the way a cluster does: each started in the
// foreground as a child of the test, with its own files in a scratch folder, and stopped when it
// goes out of scope, also when the test fails.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel::testing {

// A TCP port of the loopback address that no one listens on now: the kernel's choice for port 0.
inline int free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

// Polls `ready` every `interval` for up to `timeout`; true as soon as it holds.
inline bool wait_until(const std::function<bool()>& ready, std::chrono::seconds timeout,
                       std::chrono::milliseconds interval = std::chrono::milliseconds(100)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(interval);
  }
  return ready();
}

// The daemons and their tools stand in sbin as often as in bin: the full path of `name` in the
// usual folders, or empty.
inline std::string find_program(const std::string& name) {
  for (const char* dir :
       {"/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
    const std::filesystem::path path = std::filesystem::path(dir) / name;
    if (access(path.c_str(), X_OK) == 0) return path.string();
  }
  return {};
}

// The PATH of the commands these tests start, with the daemons' folders.
inline const char* kDaemonPath =
    "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

// A daemon run in the foreground: SIGTERM when destroyed, SIGKILL if it has not ended 10 s later.
class Daemon {
 public:
  Daemon(const std::string& program, const std::vector<std::string>& args,
         const std::vector<std::string>& environment)
      : program_(program),
        running_(start_command(program, capture_.path(), args, environment, capture_)) {}
  ~Daemon() { stop(); }
  Daemon(const Daemon&) = delete;
  Daemon& operator=(const Daemon&) = delete;

  // Whether it is still running (false once it has ended by itself, e.g. on a bad setting).
  bool running() {
    if (running_.pid <= 0) return false;
    int status = 0;
    if (waitpid(running_.pid, &status, WNOHANG) == 0) return true;
    running_.pid = -1;
    return false;
  }

  // What it printed, for the messages of a skip or a failure.
  std::string output() const {
    return program_ + " printed:\n" + read_file(running_.out_path) + read_file(running_.err_path);
  }

  void stop() {
    if (!running()) return;
    kill(running_.pid, SIGTERM);
    if (!wait_until([this] { return !running(); }, std::chrono::seconds(10))) {
      kill(running_.pid, SIGKILL);
      waitpid(running_.pid, nullptr, 0);
      running_.pid = -1;
    }
  }

 private:
  std::string program_;
  TempDir capture_;  // declared before running_: the command writes its output here
  RunningCommand running_;
};

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The last `lines` lines of a file (a daemon's log), for the messages of a skip or a failure.
inline std::string tail_of(const std::filesystem::path& path, std::size_t lines = 15) {
  const std::string text = read_file(path.string());
  std::size_t start = text.size();
  for (std::size_t seen = 0; start > 0 && seen <= lines;)
    if (text[--start] == '\n') ++seen;
  return path.filename().string() + ":\n" + text.substr(start);
}

}  // namespace zentrel::testing

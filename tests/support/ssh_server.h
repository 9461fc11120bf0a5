#pragma once

// An sshd of a test's own on a free port of the loopback address, letting root in with the
// test's key alone, for commands that reach other machines over ssh.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/daemon.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel::testing {

// An sshd in `dir` that lets root in with the key `dir`/id alone. It stops when it goes out of
// scope, and takes away the privilege separation folder if it had to make it.
class SshServer {
 public:
  explicit SshServer(const std::filesystem::path& dir) : dir_(dir) {}
  ~SshServer() {
    sshd_.reset();
    std::error_code ignored;
    if (made_privilege_dir_) std::filesystem::remove(kPrivilegeDir, ignored);
  }

  // Starts sshd; empty when it answers, else why it does not.
  std::string start() {
    if (geteuid() != 0) return "sshd needs root";
    for (const char* tool : {"sshd", "ssh", "ssh-keygen", "parallel"})
      if (find_program(tool).empty()) return std::string(tool) + " is not installed";
    for (const char* key : {"host_key", "id"}) {
      const CommandResult made =
          run_command(find_program("ssh-keygen"), dir_,
                      {"-q", "-t", "ed25519", "-N", "", "-f", (dir_ / key).string()});
      if (made.exit_status != 0) return "ssh-keygen could not make a key: " + made.err;
    }
    std::filesystem::copy_file(dir_ / "id.pub", dir_ / "authorized_keys");
    port_ = testing::free_port();
    if (port_ == 0) return "no free port on the loopback address";
    write_file(dir_ / "sshd_config",
               "Port " + std::to_string(port_) + "\nListenAddress 127.0.0.1\nHostKey " +
                   (dir_ / "host_key").string() + "\nPidFile " + (dir_ / "sshd.pid").string() +
                   "\nAuthorizedKeysFile " + (dir_ / "authorized_keys").string() +
                   "\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                   "KbdInteractiveAuthentication no\nUsePAM no\n"
                   // The key lies in a scratch folder under /tmp, not in root's home.
                   "StrictModes no\nLogLevel ERROR\n");
    // sshd refuses to start without it; a system whose sshd never ran has none.
    if (!std::filesystem::exists(kPrivilegeDir)) {
      std::error_code error;
      made_privilege_dir_ = std::filesystem::create_directory(kPrivilegeDir, error);
      if (error) return "cannot make " + std::string(kPrivilegeDir) + ": " + error.message();
    }
    sshd_ = std::make_unique<Daemon>(
        find_program("sshd"),
        std::vector<std::string>{"-D", "-e", "-f", (dir_ / "sshd_config").string()},
        std::vector<std::string>{"LC_ALL=C", testing::kDaemonPath});
    const bool answers = wait_until(
        [this] {
          return sshd_->running() &&
                 run_command("/bin/sh", dir_, {"-c", ssh_command() + " root@127.0.0.1 true"},
                             environment())
                         .exit_status == 0;
        },
        std::chrono::seconds(15), std::chrono::milliseconds(200));
    if (!answers) return "sshd did not let the test's key in within 15 s\n" + sshd_->output();
    return {};
  }

  // ssh as GNU parallel is to run it: the test's key and port, no known hosts, no questions.
  std::string ssh_command() const {
    return "ssh -F /dev/null -p " + std::to_string(port_) + " -i " + (dir_ / "id").string() +
           " -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes"
           " -o AddressFamily=inet -o LogLevel=ERROR";
  }

  std::vector<std::string> environment() const {
    return {"LC_ALL=C", testing::kDaemonPath, "HOME=" + dir_.string()};
  }

 private:
  static constexpr const char* kPrivilegeDir = "/run/sshd";
  std::filesystem::path dir_;
  int port_ = 0;
  bool made_privilege_dir_ = false;
  std::unique_ptr<Daemon> sshd_;
};

}  // namespace zentrel::testing

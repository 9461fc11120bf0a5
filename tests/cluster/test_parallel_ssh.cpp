// A study whose shards GNU parallel runs over ssh, as on machines that share a folder: an sshd of
// the test's own (its host key, the test's key authorised, a free port on the loopback address)
// stands for two machines, reached as 127.0.0.1 and as localhost. The shards merged must give the
// files of the same study run on one machine.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/daemon.h"
#include "tests/support/run_command.h"
#include "tests/support/same_files.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::CommandResult;
using testing::Daemon;
using testing::find_program;
using testing::read_file;
using testing::run_command;
using testing::TempDir;
using testing::wait_until;

// Six sets by Latin hypercube sampling, ranked by their PRCC: the ranking needs every shard.
const std::vector<std::string> kStudy = {"--sample", "lhs:6",  "--seed", "5",       "--smax",
                                         "0.9..1",   "--rmax", "0.8..1", "--n-sim", "50"};
const std::vector<std::string> kOutputs = {"--csv",      "table.csv",     "--json",
                                           "table.json", "--sensitivity", "ranking.csv",
                                           "--report",   "report.html"};
constexpr int kShards = 4;

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// An sshd in `dir` that lets root in with the key `dir`/id alone. It stops when it goes out of
// scope, and takes away the privilege separation folder if it had to make it.
class SshServer {
 public:
  explicit SshServer(const fs::path& dir) : dir_(dir) {}
  ~SshServer() {
    sshd_.reset();
    std::error_code ignored;
    if (made_privilege_dir_) fs::remove(kPrivilegeDir, ignored);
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
    fs::copy_file(dir_ / "id.pub", dir_ / "authorized_keys");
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
    if (!fs::exists(kPrivilegeDir)) {
      std::error_code error;
      made_privilege_dir_ = fs::create_directory(kPrivilegeDir, error);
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
        15s, 200ms);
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
  fs::path dir_;
  int port_ = 0;
  bool made_privilege_dir_ = false;
  std::unique_ptr<Daemon> sshd_;
};

TEST(ParallelOverSsh, ShardsOnTwoLoginsMergeIntoTheOneMachineStudysFiles) {
  TempDir scratch;
  SshServer ssh(scratch.path());
  if (const std::string why = ssh.start(); !why.empty()) GTEST_SKIP() << why;

  // The shards, each started over ssh in the shared folder, as the README shows.
  TempDir work;
  std::vector<std::string> args = {"--will-cite",
                                   "--halt",
                                   "now,fail=1",
                                   "--ssh",
                                   ssh.ssh_command(),
                                   "-S",
                                   "1/root@127.0.0.1,1/root@localhost",
                                   "--wd",
                                   work.path().string(),
                                   "--joblog",
                                   scratch.file("jobs")};
  // The sanitizers' settings reach the commands over ssh too.
  for (const char* name : {"LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
    if (std::getenv(name)) args.insert(args.end(), {"--env", name});
  args.push_back(ZENTREL_STUDY_EXE);
  args.insert(args.end(), kStudy.begin(), kStudy.end());
  args.insert(args.end(), {"--shard", "{}/" + std::to_string(kShards), "--shard-file",
                           "shard-{}.jsonl", "--quiet", ":::"});
  for (int shard = 1; shard <= kShards; ++shard) args.push_back(std::to_string(shard));
  const CommandResult shards =
      run_command(find_program("parallel"), work.path(), args, ssh.environment());
  ASSERT_EQ(shards.exit_status, 0) << shards.out << shards.err;
  // Every shard went through ssh: the job log names a login for each, none the local ":".
  const std::string jobs = read_file(scratch.file("jobs"));
  std::size_t over_ssh = 0;
  for (std::size_t at = jobs.find("\troot@"); at != std::string::npos;
       at = jobs.find("\troot@", at + 1))
    ++over_ssh;
  EXPECT_EQ(over_ssh, static_cast<std::size_t>(kShards)) << jobs;

  std::vector<std::string> merge = {"merge"};
  merge.insert(merge.end(), kOutputs.begin(), kOutputs.end());
  merge.push_back("--quiet");
  for (int shard = 1; shard <= kShards; ++shard) {
    const std::string file = "shard-" + std::to_string(shard) + ".jsonl";
    EXPECT_TRUE(fs::exists(work.path() / file)) << "no " << file;
    merge.push_back(file);
  }
  const CommandResult merged = run_command(ZENTREL_STUDY_EXE, work.path(), merge);
  ASSERT_EQ(merged.exit_status, 0) << merged.err;

  TempDir one_machine;
  std::vector<std::string> study = kStudy;
  study.insert(study.end(), kOutputs.begin(), kOutputs.end());
  study.push_back("--quiet");
  const CommandResult single = run_command(ZENTREL_STUDY_EXE, one_machine.path(), study);
  ASSERT_EQ(single.exit_status, 0) << single.err;

  // A header and a row per set; a ranking row per varied parameter (2) and measure (3).
  const std::string table = read_file(one_machine.file("table.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 7);
  const std::string ranking = read_file(one_machine.file("ranking.csv"));
  EXPECT_EQ(std::count(ranking.begin(), ranking.end(), '\n'), 7);
  std::vector<std::string> names;
  for (std::size_t i = 1; i < kOutputs.size(); i += 2) names.push_back(kOutputs[i]);
  EXPECT_EQ(testing::expect_same_files(one_machine.path(), work.path(), names), names.size());
}

}  // namespace
}  // namespace zentrel

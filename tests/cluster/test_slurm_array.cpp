// A study run as a Slurm job array by the example script the package installs: a one-node
// cluster (munged, slurmctld and slurmd with their own key, ports and folders) started here as
// root, the script submitting four shards and the merge job, whose files must be byte for byte
// those of the same study run on one machine.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
using testing::tail_of;
using testing::TempDir;
using testing::wait_until;

// Three sets of two replicates: six batches, so the four shards hold two, two, one and one.
const std::vector<std::string> kStudy = {"--seed",  "11", "--n-ini",      "5,10,20",
                                         "--n-sim", "50", "--replicates", "2"};
const std::vector<std::string> kOutputs = {"--csv",    "table.csv",  "--json",   "table.json",
                                           "--curves", "curves.csv", "--pooled", "pooled.csv",
                                           "--plots",  "plots",      "--report", "report.html"};

std::vector<std::string> output_names() {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < kOutputs.size(); i += 2) names.push_back(kOutputs[i]);
  return names;
}

std::string shell_words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "'" : " '") + word + "'";
  return text;
}

// The example as a user edits it: its study and outputs replaced, every other line kept.
std::string edited_example() {
  std::istringstream in(read_file(ZENTREL_EXAMPLES "/zentrel-study-array.sh"));
  std::string text, line;
  int replaced = 0;
  while (std::getline(in, line)) {
    if (line.rfind("study=(", 0) == 0) {
      line = "study=(" + shell_words(kStudy) + ")";
      ++replaced;
    } else if (line.rfind("outputs=(", 0) == 0) {
      line = "outputs=(" + shell_words(kOutputs) + ")";
      ++replaced;
    }
    text += line + "\n";
  }
  EXPECT_EQ(replaced, 2) << "the example no longer sets study=(...) and outputs=(...)";
  return text;
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A one-node cluster in `dir`, on this host under its short name. Its daemons stop, in the
// reverse order of their start, when it goes out of scope.
class SlurmCluster {
 public:
  explicit SlurmCluster(const fs::path& dir) : dir_(dir), conf_(dir / "slurm.conf") {}
  ~SlurmCluster() {
    // Jobs still queued or running (a failed test) are cancelled first, so that no job step
    // outlives the cluster.
    if (slurmctld_ && slurmctld_->running()) {
      run_command(find_program("scancel"), dir_, {"--user=root"}, environment());
      wait_until([this] { return queue_empty(); }, 20s, 500ms);
    }
  }

  // Starts the daemons; empty when the cluster is up, else why it is not.
  std::string start() {
    if (geteuid() != 0) return "the daemons of a Slurm cluster need root";
    for (const char* tool : {"munged", "slurmctld", "slurmd", "sbatch", "squeue", "sinfo"})
      if (find_program(tool).empty()) return std::string(tool) + " is not installed";
    if (const std::string why = start_munged(); !why.empty()) return why;
    const int controller_port = testing::free_port();
    int node_port = testing::free_port();
    while (node_port == controller_port) node_port = testing::free_port();
    if (controller_port == 0 || node_port == 0) return "no free port on the loopback address";
    write_conf(controller_port, node_port);
    fs::create_directories(dir_ / "state");
    fs::create_directories(dir_ / "spool");
    slurmctld_ =
        std::make_unique<Daemon>(find_program("slurmctld"),
                                 std::vector<std::string>{"-D", "-i", "-f", conf_}, environment());
    slurmd_ = std::make_unique<Daemon>(find_program("slurmd"),
                                       std::vector<std::string>{"-D", "-f", conf_}, environment());
    const bool idle = wait_until(
        [this] {
          return slurmctld_->running() && slurmd_->running() &&
                 run_command(find_program("sinfo"), dir_, {"-h", "-o", "%t"}, environment()).out ==
                     "idle\n";
        },
        30s, 200ms);
    if (!idle)
      return "the one-node cluster did not come up within 30 s\n" + slurmctld_->output() +
             tail_of(dir_ / "slurmctld.log") + slurmd_->output() + tail_of(dir_ / "slurmd.log");
    return {};
  }

  // The environment of the client commands: they find the cluster by SLURM_CONF.
  std::vector<std::string> environment() const {
    return {"LC_ALL=C", testing::kDaemonPath, "HOME=" + dir_.string(),
            "SLURM_CONF=" + conf_.string()};
  }

  bool queue_empty() const {
    const CommandResult queue = run_command(find_program("squeue"), dir_, {"-h"}, environment());
    return queue.exit_status == 0 && queue.out.empty();
  }

  std::string logs() const {
    return tail_of(dir_ / "slurmctld.log") + tail_of(dir_ / "slurmd.log");
  }

 private:
  std::string start_munged() {
    const fs::path key = dir_ / "munge.key";
    std::string bytes(1024, '\0');
    std::ifstream("/dev/urandom", std::ios::binary).read(bytes.data(), bytes.size());
    write_file(key, bytes);
    chmod(key.c_str(), 0400);
    socket_ = dir_ / "munge.socket";
    munged_ = std::make_unique<Daemon>(
        find_program("munged"),
        std::vector<std::string>{"--foreground", "--force", "--socket=" + socket_.string(),
                                 "--key-file=" + key.string(),
                                 "--pid-file=" + (dir_ / "munged.pid").string(),
                                 "--log-file=" + (dir_ / "munged.log").string(),
                                 "--seed-file=" + (dir_ / "munge.seed").string()},
        environment());
    if (!wait_until([this] { return munged_->running() && fs::exists(socket_); }, 10s))
      return "munged did not start within 10 s\n" + munged_->output() +
             tail_of(dir_ / "munged.log");
    return {};
  }

  void write_conf(int controller_port, int node_port) const {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    std::string node = host;
    node = node.substr(0, node.find('.'));  // slurmd names itself by the short name
    const std::string d = dir_.string();
    write_file(conf_,
               "ClusterName=zentrel" + std::to_string(getpid()) + "\nSlurmctldHost=" + node +
                   "\nSlurmctldPort=" + std::to_string(controller_port) +
                   "\nSlurmdPort=" + std::to_string(node_port) +
                   "\nSlurmUser=root\nSlurmdUser=root\nAuthType=auth/munge\nCredType=cred/munge"
                   "\nAuthInfo=socket=" +
                   socket_.string() + "\nStateSaveLocation=" + d + "/state\nSlurmdSpoolDir=" + d +
                   "/spool\nSlurmctldPidFile=" + d + "/slurmctld.pid\nSlurmdPidFile=" + d +
                   "/slurmd.pid\nSlurmctldLogFile=" + d + "/slurmctld.log\nSlurmdLogFile=" + d +
                   "/slurmd.log\n"
                   // No cgroups: the processes are tracked through /proc.
                   "ProctrackType=proctrack/linuxproc\nTaskPlugin=task/none\n"
                   "SelectType=select/cons_tres\nSelectTypeParameters=CR_CPU\n"
                   "MpiDefault=none\nReturnToService=2\nJobCompType=jobcomp/none\n"
                   "AccountingStorageType=accounting_storage/none\n"
                   "JobAcctGatherType=jobacct_gather/none\n"
                   // A merge job whose shards failed is ended, not left waiting.
                   "SchedulerParameters=kill_invalid_depend\n"
                   // The node as written here, whatever this machine has.
                   "SlurmdParameters=config_overrides\nNodeName=" +
                   node + " NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN\nPartitionName=zentrel Nodes=" +
                   node + " Default=YES MaxTime=INFINITE State=UP\n");
  }

  fs::path dir_;
  fs::path conf_;
  fs::path socket_;
  // Destroyed from the last: slurmd, then slurmctld, then munged.
  std::unique_ptr<Daemon> munged_;
  std::unique_ptr<Daemon> slurmctld_;
  std::unique_ptr<Daemon> slurmd_;
};

std::string job_logs(const fs::path& dir) {
  std::string text;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".log") text += tail_of(entry.path());
  return text;
}

TEST(SlurmJobArray, ShardsAndMergeJobWriteTheOneMachineStudysFiles) {
  TempDir scratch;
  SlurmCluster cluster(scratch.path());
  if (const std::string why = cluster.start(); !why.empty()) GTEST_SKIP() << why;

  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  write_file(work / "zentrel-study-array.sh", edited_example());
  std::vector<std::string> environment = cluster.environment();
  environment.push_back("ZENTREL_STUDY=" ZENTREL_STUDY_EXE);  // the jobs run the build's program
  const CommandResult submit =
      run_command("/bin/bash", work, {"zentrel-study-array.sh"}, environment);
  ASSERT_EQ(submit.exit_status, 0) << submit.out << submit.err;
  EXPECT_NE(submit.out.find("Submitted batch job"), std::string::npos) << submit.out;

  ASSERT_TRUE(wait_until([&] { return cluster.queue_empty(); }, 240s, 500ms))
      << "the jobs did not end within 4 minutes\n"
      << job_logs(work) << cluster.logs();
  for (int shard = 1; shard <= 4; ++shard)
    EXPECT_TRUE(fs::exists(work / ("shard-" + std::to_string(shard) + ".jsonl")))
        << "shard " << shard << " wrote no file\n"
        << job_logs(work);
  ASSERT_TRUE(fs::exists(work / "table.csv")) << "the merge job wrote no table\n"
                                              << job_logs(work) << cluster.logs();

  TempDir one_machine;
  std::vector<std::string> args = kStudy;
  args.insert(args.end(), kOutputs.begin(), kOutputs.end());
  args.push_back("--quiet");
  const CommandResult study = run_command(ZENTREL_STUDY_EXE, one_machine.path(), args);
  ASSERT_EQ(study.exit_status, 0) << study.err;

  // A header and a row per batch: 3 sets times 2 replicates.
  const std::string table = read_file(one_machine.file("table.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 7);
  // The four tables and the report, and the pictures: risk, fan and sweep, each SVG and PNG.
  EXPECT_GE(testing::expect_same_files(one_machine.path(), work, output_names()), 11u);
}

}  // namespace
}  // namespace zentrel

#pragma once

// A one-node Slurm cluster on this host, started by a test as root: munged, slurmctld and slurmd
// with their own key, ports and folders, so that it clashes with no other.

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

// A one-node cluster in `dir`, on this host under its short name. Its daemons stop, in the
// reverse order of their start, when it goes out of scope.
class SlurmCluster {
 public:
  explicit SlurmCluster(const std::filesystem::path& dir) : dir_(dir), conf_(dir / "slurm.conf") {}
  ~SlurmCluster() {
    // Jobs still queued or running (a failed test) are cancelled first, so that no job step
    // outlives the cluster.
    if (slurmctld_ && slurmctld_->running()) {
      run_command(find_program("scancel"), dir_, {"--user=root"}, environment());
      wait_until([this] { return queue_empty(); }, std::chrono::seconds(20),
                 std::chrono::milliseconds(500));
    }
  }

  // Starts the daemons; empty when the cluster is up, else why it is not.
  std::string start() {
    if (geteuid() != 0) return "the daemons of a Slurm cluster need root";
    for (const char* tool :
         {"munged", "slurmctld", "slurmd", "sbatch", "squeue", "sinfo", "scancel"})
      if (find_program(tool).empty()) return std::string(tool) + " is not installed";
    // slurmd 22.05 sets up its cgroup plugin even with the Linux process tracker, and gives up
    // without a cgroup file system (as in a chroot that binds /sys alone): say so at once.
    struct stat fs_folder {};
    struct stat cgroup_folder {};
    if (::stat("/sys/fs", &fs_folder) != 0 || ::stat("/sys/fs/cgroup", &cgroup_folder) != 0 ||
        cgroup_folder.st_dev == fs_folder.st_dev)
      return "slurmd needs a cgroup file system mounted on /sys/fs/cgroup, and there is none";
    if (const std::string why = start_munged(); !why.empty()) return why;
    const int controller_port = testing::free_port();
    int node_port = testing::free_port();
    while (node_port == controller_port) node_port = testing::free_port();
    if (controller_port == 0 || node_port == 0) return "no free port on the loopback address";
    write_conf(controller_port, node_port);
    std::filesystem::create_directories(dir_ / "state");
    std::filesystem::create_directories(dir_ / "spool");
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
        std::chrono::seconds(30), std::chrono::milliseconds(200));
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
    const std::filesystem::path key = dir_ / "munge.key";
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
    if (!wait_until([this] { return munged_->running() && std::filesystem::exists(socket_); },
                    std::chrono::seconds(10)))
      return "munged did not start within 10 s\n" + munged_->output() +
             tail_of(dir_ / "munged.log");
    return {};
  }

  void write_conf(int controller_port, int node_port) const {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    std::string node = host;
    node = node.substr(0, node.find('.'));  // slurmd names itself by the short name
    const std::string d = dir_.string() + "/";
    const std::vector<std::string> lines = {
        "ClusterName=zentrel" + std::to_string(getpid()),
        "SlurmctldHost=" + node,
        "SlurmctldPort=" + std::to_string(controller_port),
        "SlurmdPort=" + std::to_string(node_port),
        "SlurmUser=root",
        "SlurmdUser=root",
        "AuthType=auth/munge",
        "CredType=cred/munge",
        "AuthInfo=socket=" + socket_.string(),
        "StateSaveLocation=" + d + "state",
        "SlurmdSpoolDir=" + d + "spool",
        "SlurmctldPidFile=" + d + "slurmctld.pid",
        "SlurmdPidFile=" + d + "slurmd.pid",
        "SlurmctldLogFile=" + d + "slurmctld.log",
        "SlurmdLogFile=" + d + "slurmd.log",
        // No cgroups: the processes are tracked through /proc.
        "ProctrackType=proctrack/linuxproc",
        "TaskPlugin=task/none",
        "SelectType=select/cons_tres",
        "SelectTypeParameters=CR_CPU",
        "MpiDefault=none",
        "ReturnToService=2",
        "JobCompType=jobcomp/none",
        "AccountingStorageType=accounting_storage/none",
        "JobAcctGatherType=jobacct_gather/none",
        // A merge job whose shards failed is ended, not left waiting.
        "SchedulerParameters=kill_invalid_depend",
        // The node as written here, whatever this machine has.
        "SlurmdParameters=config_overrides",
        "NodeName=" + node + " NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN",
        "PartitionName=zentrel Nodes=" + node + " Default=YES MaxTime=INFINITE State=UP",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    write_file(conf_, text);
  }

  std::filesystem::path dir_;
  std::filesystem::path conf_;
  std::filesystem::path socket_;
  // Destroyed from the last: slurmd, then slurmctld, then munged.
  std::unique_ptr<Daemon> munged_;
  std::unique_ptr<Daemon> slurmctld_;
  std::unique_ptr<Daemon> slurmd_;
};

}  // namespace zentrel::testing

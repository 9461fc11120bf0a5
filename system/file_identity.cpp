/*
 * Tells whether the files a command names collide, without creating or writing any of them. Files
 * that exist are compared by device and inode, files not yet made by the path they would resolve
 * to. same_file_problem looks for two names of one file, and folder_needed_problem for an output
 * that would need another named file as its folder. Both return the first problem found as a
 * message, or nothing.
 */
#include "system/file_identity.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <utility>

namespace zentrel {

namespace {

namespace fs = std::filesystem;

// Beyond this many links a path is a loop, and is taken as it stands.
constexpr int kMostLinks = 40;

std::string real_path(const std::string& path) {
  // With a null buffer realpath allocates the result itself, so it has to be released with free.
  // An empty string stands for a path that does not resolve, for instance because the file is not
  // there yet.
  std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
  return real ? std::string(real.get()) : std::string();
}

// Peels names off the end until the rest exists, then puts them back on the real folder. If /tmp/l
// links to /data and new.csv is not made yet, /tmp/l/new.csv becomes /data/new.csv.
std::string resolve(const fs::path& path, int links_left) {
  if (const std::string real = real_path(path.string()); !real.empty()) return real;
  const fs::path name = path.filename();
  fs::path folder = path.parent_path();
  // Nothing can be peeled off such a path, or too many links were followed; making it absolute by
  // its text alone ends the recursion.
  if (name.empty() || name == "." || name == ".." || links_left <= 0) {
    std::error_code error;
    const fs::path whole = fs::absolute(path, error);
    return (error ? path : whole).lexically_normal().string();
  }
  // A symbolic link to a file not yet made: writing through it makes its target.
  char target[PATH_MAX];
  // readlink writes no closing zero, so the length marks the end. It returns -1 for anything but a
  // link, and the name is then kept as an ordinary one.
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
  if (length > 0) {
    const fs::path to(std::string(target, static_cast<std::size_t>(length)));
    // A relative target counts from the link's own folder, not from the current one. Each link
    // followed uses up one of links_left; going up a folder does not, as it shortens the path
    // anyway.
    return resolve(to.is_absolute() ? to : folder / to, links_left - 1);
  }
  // A bare file name has no parent path; "." lets it resolve against the current folder.
  if (folder.empty()) folder = ".";
  return (fs::path(resolve(folder, links_left)) / name).lexically_normal().string();
}

struct Identity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  bool null_device = false;
  std::string resolved;  // for a file not yet made
};

bool null_device_info(const struct stat& info) {
  static const std::optional<dev_t> null_device = []() -> std::optional<dev_t> {
    struct stat null_info {};
    if (::stat("/dev/null", &null_info) != 0 || !S_ISCHR(null_info.st_mode)) return std::nullopt;
    return null_info.st_rdev;
  }();
  // Compares the device the node stands for, not the node's inode, so another node of the same
  // device counts as well. The number is looked up once and kept.
  return null_device && S_ISCHR(info.st_mode) && info.st_rdev == *null_device;
}

Identity identify(const NamedFile& file) {
  Identity identity;
  struct stat info {};
  // An open stream is asked through its descriptor, because its path is only a description such as
  // "standard output".
  if (file.fd >= 0 ? ::fstat(file.fd, &info) == 0 : ::stat(file.path.c_str(), &info) == 0) {
    identity.exists = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.null_device = null_device_info(info);
  } else {
    identity.resolved = resolved_path(file.path);
  }
  return identity;
}

bool same(const Identity& a, const Identity& b) {
  // A file that exists and one that does not cannot be the same; past this line both sides have
  // the same kind of identity filled in.
  if (a.exists != b.exists) return false;
  if (a.exists) return a.device == b.device && a.inode == b.inode;
  return a.resolved == b.resolved;
}

// Where the file is or would be, for comparing folders: its resolved path.
std::string where(const NamedFile& file) {
  // A stream has no path to compare; folder_needed_problem skips the empty text.
  return file.fd >= 0 ? std::string() : resolved_path(file.path);
}

bool regular_stream(int fd) {
  struct stat info {};
  // Terminals and pipes are left out: one terminal is often both input and output, which is no
  // clash.
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<NamedFile> standard_stream_files() {
  std::vector<NamedFile> files;
  if (regular_stream(STDIN_FILENO)) files.push_back(standard_input_file("standard input"));
  if (regular_stream(STDOUT_FILENO))
    files.push_back({"standard output", "standard output", FileRole::Output, STDOUT_FILENO});
  return files;
}

NamedFile standard_input_file(std::string name) {
  return {std::move(name), "standard input", FileRole::Input, STDIN_FILENO};
}

std::optional<std::string> folder_needed_problem(const std::vector<NamedFile>& files) {
  std::vector<std::string> places;
  places.reserve(files.size());
  for (const NamedFile& file : files) places.push_back(where(file));
  for (std::size_t inner = 0; inner < files.size(); ++inner) {
    if (files[inner].role == FileRole::Input || places[inner].empty()) continue;
    for (std::size_t outer = 0; outer < files.size(); ++outer) {
      const std::string& folder = places[outer];
      if (outer == inner || folder.empty() || folder == "/") continue;
      // The character after the prefix must be a slash: /out/a/b.csv needs /out/a as a folder, but
      // /out/ab.csv only begins with the same letters.
      if (places[inner].size() > folder.size() &&
          places[inner].compare(0, folder.size(), folder) == 0 &&
          places[inner][folder.size()] == '/')
        return files[inner].name + ": needs " + files[outer].path + " as a folder, which " +
               files[outer].name + " names as a file";
    }
  }
  return std::nullopt;
}

bool is_null_device(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && null_device_info(info);
}

std::string resolved_path(const std::string& path) {
  if (path.empty()) return path;
  return resolve(fs::path(path), kMostLinks);
}

std::optional<std::string> same_file_problem(const std::vector<NamedFile>& files) {
  std::vector<Identity> identities;
  identities.reserve(files.size());
  for (const NamedFile& file : files) identities.push_back(identify(file));
  // Each pair is looked at once and the message opens with the later file, so the order of the
  // list decides which name is reported first.
  for (std::size_t later = 0; later < files.size(); ++later)
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      const bool both_read =
          files[later].role == FileRole::Input && files[earlier].role == FileRole::Input;
      // Standard output may be named as an output (/dev/stdout): only what is read is kept from it.
      const bool output_onto_standard_output =
          files[later].role != FileRole::Input && files[earlier].role != FileRole::Input &&
          (files[later].fd == STDOUT_FILENO || files[earlier].fd == STDOUT_FILENO);
      // Checking the later file for the null device is enough: if the earlier one is the same
      // file, it is the null device too.
      if (both_read || output_onto_standard_output || identities[later].null_device) continue;
      if (same(identities[later], identities[earlier]))
        return files[later].name + ": the same file as " + files[earlier].name;
    }
  return std::nullopt;
}

}  // namespace zentrel

/*
 * Finds the first thing that stands in the way of a command's outputs and returns it as a message,
 * or nothing. The checks across the whole list run first, then each output is looked at alone:
 * what already stands at its path, then the folder that has to take it.
 */
#include "system/output_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace zentrel {

namespace {

namespace fs = std::filesystem;

// The path names standard output itself (/dev/stdout, /dev/fd/1), wherever the shell sent it.
bool is_standard_output(const struct stat& info) {
  struct stat out {};
  // Inode numbers repeat from one file system to another, so the device has to match too.
  return ::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == info.st_dev &&
         out.st_ino == info.st_ino;
}

std::optional<std::string> kind_problem(const std::string& name, mode_t mode) {
  if (S_ISDIR(mode)) return name + ": a folder, not a file";
  if (S_ISFIFO(mode)) return name + ": a FIFO (named pipe), not a file";
  if (S_ISSOCK(mode)) return name + ": a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return name + ": a device, not a file";
  if (!S_ISREG(mode)) return name + ": not a regular file";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> output_path_problem(const NamedFile& file) {
  if (file.role == FileRole::Input || file.fd >= 0) return std::nullopt;
  if (file.path.empty()) return file.name + ": needs a file name";
  if (is_null_device(file.path)) return std::nullopt;
  struct stat info {};
  // A failed stat is no problem by itself, as the file may not be made yet: the folder checks
  // below decide.
  if (::stat(file.path.c_str(), &info) == 0) {
    // Comes before kind_problem, which would refuse a standard output that is a terminal or a
    // pipe.
    if (is_standard_output(info)) return std::nullopt;
    if (auto problem = kind_problem(file.name, info.st_mode)) return problem;
    if (::access(file.path.c_str(), W_OK) != 0) return file.name + ": the file cannot be written";
  }
  // The folder it lands in; with its folders made, the nearest that exists.
  fs::path folder = fs::path(file.path).parent_path();
  if (folder.empty()) folder = ".";
  // With only "out" present, "out/a/b.svg" climbs from "out/a" to "out" and stops. Were "out"
  // missing too, it has no parent and the search goes on at ".".
  while (file.folders_made && ::stat(folder.c_str(), &info) != 0 && folder != folder.root_path())
    folder = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  const bool there = ::stat(folder.c_str(), &info) == 0;
  if (there && !S_ISDIR(info.st_mode))
    return file.name + ": " + folder.string() + " is not a folder";
  // Making an entry in a folder takes both write and search permission. Asked even when the file
  // exists, since write_whole_file replaces a regular file by renaming a new one from the same
  // folder.
  if (!there || ::access(folder.c_str(), W_OK | X_OK) != 0)
    return file.name + ": the folder " + folder.string() + " does not exist or cannot be written";
  return std::nullopt;
}

std::optional<std::string> named_files_problem(const std::vector<NamedFile>& files) {
  if (auto problem = same_file_problem(files)) return problem;
  if (auto problem = folder_needed_problem(files)) return problem;
  for (const NamedFile& file : files)
    if (auto problem = output_path_problem(file)) return problem;
  return std::nullopt;
}

}  // namespace zentrel

/*
 * Settles which files a study or a shard may use before any output is opened. check_study_paths
 * gathers the standard streams, the design file, the tables and the caller's other files in one
 * list, tests it for clashes, locks it, and only then looks for rows left by an interrupted study.
 * The first problem found is thrown as StudyInputError. growing_path gives the name under which a
 * table's rows grow; StudyFiles uses the same function, so the names checked here are the names it
 * writes.
 */
#include "study_output/study_paths.h"

#include <sys/stat.h>

#include <optional>

#include "base/study_input_error.h"
#include "system/output_check.h"
#include "system/temporary_file.h"

namespace zentrel {

namespace {

// lstat does not follow links, so even a link that points nowhere counts as a file in the way.
bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The tables on standard output, by their options; no --csv puts the table there.
std::vector<std::string> standard_output_tables(const StudyFileNames& options) {
  // The order matters for the message: the first table listed keeps standard output, and the
  // second is the one told to take a file.
  std::vector<std::string> tables;
  if (!options.csv || is_standard_output(options.csv)) tables.push_back("--csv");
  if (is_standard_output(options.pooled)) tables.push_back("--pooled");
  if (is_standard_output(options.json)) tables.push_back("--json");
  if (is_standard_output(options.curves)) tables.push_back("--curves");
  if (is_standard_output(options.sensitivity)) tables.push_back("--sensitivity");
  return tables;
}

void check_standard_output(const StudyFileNames& options) {
  const std::vector<std::string> tables = standard_output_tables(options);
  // With --json - and no --csv the list is --csv, --json: the message turns down --json and says
  // that --csv goes there by default.
  if (tables.size() > 1)
    throw StudyInputError(tables[1] + " -: standard output takes one table, and " + tables[0] +
                          (tables[0] == "--csv" && !options.csv ? " (its default)" : " -") +
                          " goes there: give the other a file");
  if (options.resume && options.csv && !tables.empty())
    throw StudyInputError("--resume: " + tables[0] +
                          " -: a table on standard output cannot be completed");
}

}  // namespace

bool is_standard_output(const std::string& path) {
  return path == "-";
}

// An option not given is not standard output here, so callers must treat a missing --csv, whose
// table does go there, as a case of its own.
bool is_standard_output(const std::optional<std::string>& path) {
  return path && is_standard_output(*path);
}

std::string growing_path(const std::string& path) {
  // results.json grows as results.json.partial. The null device and "-" keep their names, as no
  // file can stand beside them and be renamed later.
  return is_null_device(path) || is_standard_output(path) ? path : path + ".partial";
}

void remove_stale_study_temporaries(const std::vector<NamedFile>& files) {
  // Only outputs known by path are cleaned up; an entry with a descriptor is passed over.
  for (const NamedFile& file : files)
    if (file.role == FileRole::Output && file.fd < 0) remove_stale_temporaries(file.path);
}

std::vector<NamedFile> check_study_paths(const StudyFileNames& options,
                                         const std::vector<NamedFile>& others, OutputLocks& locks) {
  // The tables and the names their rows grow under, each with its option and the table's path.
  struct TableFile {
    std::string option;
    std::string table;
    NamedFile file;
  };
  std::vector<TableFile> tables;
  check_standard_output(options);
  const auto add = [&](const std::string& option, const std::optional<std::string>& path,
                       bool grows) {
    if (!path) return;
    if (path->empty()) throw StudyInputError(option + " needs a file name");
    // Adds no entry, because the standard streams join the list below by themselves.
    if (is_standard_output(path)) return;
    const std::string name = option + " " + *path;
    tables.push_back({option, *path, {name, *path, FileRole::Output}});
    const std::string rows = growing_path(*path);
    // A growing table is listed under both names, so a clash with either is found. The null device
    // grows under its own name and needs no second entry.
    if (grows && rows != *path)
      tables.push_back(
          {option, *path, {name + " (its rows grow in " + rows + ")", rows, FileRole::Made}});
  };
  add("--csv", options.csv, false);
  add("--pooled", options.pooled, false);
  // These flags must agree with StudyFiles::open, which creates just the JSON table and the curves
  // under their growing names.
  add("--json", options.json, true);
  add("--curves", options.curves, true);
  add("--sensitivity", options.sensitivity, false);

  std::vector<NamedFile> files = standard_stream_files();
  if (options.design)
    files.push_back(*options.design == "-" ? standard_input_file("--design -")
                                           : NamedFile{"--design " + *options.design,
                                                       *options.design, FileRole::Input});
  for (const TableFile& table : tables) files.push_back(table.file);
  files.insert(files.end(), others.begin(), others.end());
  if (const auto problem = named_files_problem(files)) throw StudyInputError(*problem);
  // Locked before the partial files are looked at: another command may be writing them now.
  if (const auto problem = locks.take(files)) throw StudyInputError(*problem);

  // Only the growing names are looked at; a finished table from an earlier run does not stop a new
  // one here.
  for (const auto& [option, table, file] : tables) {
    // Without --resume the study would empty it: it may be all that is left of an interrupted one.
    if (file.role == FileRole::Made && !options.resume && exists(file.path))
      throw StudyInputError(option + " " + table + ": " + file.path +
                            " exists and may hold the rows of an interrupted study: complete that "
                            "with --resume and its --seed, or remove the file");
  }
  // The callers pass this list to remove_stale_study_temporaries, after their own checks of a
  // resume have passed.
  return files;
}

}  // namespace zentrel

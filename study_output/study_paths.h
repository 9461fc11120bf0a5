#pragma once

// The paths of a study's files, checked before any of them is written: each can be written, no
// two are one file (nor one the design file), and a partial file of an interrupted study is not
// silently replaced.

#include <optional>
#include <string>
#include <vector>

#include "system/file_identity.h"
#include "system/output_lock.h"

namespace zentrel {

// "-" as a table's file: standard output, as it is standard input for --design.
bool is_standard_output(const std::string& path);
bool is_standard_output(const std::optional<std::string>& path);

// Where the rows of the JSON table or the curves grow until the last batch is in:
// "<path>.partial", or the path itself for the null device, which takes them straight.
std::string growing_path(const std::string& path);

// The files a study reads its sets from and writes its tables to, as their options name them;
// none: not read or written (the table: standard output).
struct StudyFileNames {
  std::optional<std::string> design;
  std::optional<std::string> csv;
  std::optional<std::string> json;
  std::optional<std::string> curves;
  std::optional<std::string> pooled;
  std::optional<std::string> sensitivity;
  bool resume = false;  // complete the files of an interrupted study
};

// Checks the study's paths: standard input and output, the --design file, the tables and the
// names they grow under, then `others` (the report and the charts), by named_files_problem; at
// most one table on standard output (the table when no --csv is given), and none for --resume;
// then locks every output into `locks`, refusing one another command writes, and only then looks
// for the rows of an interrupted study. Returns the files checked. Throws StudyInputError naming
// the option; touches no file (but the lock files).
std::vector<NamedFile> check_study_paths(const StudyFileNames& options,
                                         const std::vector<NamedFile>& others, OutputLocks& locks);

// For a resume found sound: removes the temporary files a killed run left beside the outputs
// (a rename cut short), which only this study, holding their locks, could have made.
void remove_stale_study_temporaries(const std::vector<NamedFile>& files);

}  // namespace zentrel

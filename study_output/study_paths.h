#pragma once

// The paths of a study's files, checked before any of them is written: each can be written, no
// two are one file (nor one the design file), and a partial file of an interrupted study is not
// silently replaced.

#include <optional>
#include <string>
#include <vector>

#include "system/file_identity.h"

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

// Checks the study's paths: the --design file, the tables and the names they grow under, then
// `others` (the report and the charts); at most one table on standard output (the table when no
// --csv is given), and none for --resume. Throws StudyInputError naming the option; touches no
// file.
void check_study_paths(const StudyFileNames& options, const std::vector<NamedFile>& others);

}  // namespace zentrel

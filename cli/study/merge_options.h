#pragma once

// The command line of zentrel-study merge: the output options of a study, as typed, and the
// shard files.

#include <optional>
#include <string>
#include <vector>

#include "cli/shared_options.h"

namespace zentrel {

// The files the merge writes, as a study's output options name them (none: not written; the
// table goes to standard output).
struct MergeOutputs {
  std::optional<std::string> csv, json, curves, pooled, sensitivity, plots, report;
};

struct MergeRequest {
  // The output options and their values, word for word as typed ("--csv", "t.csv" or
  // "--csv=t.csv"), to follow the study's options in the command the charts and report echo.
  std::vector<std::string> output_words;
  MergeOutputs outputs;  // the last value of each
  std::vector<std::string> shard_files;
  bool quiet = false;
};

using MergeCommandLine = ParsedLine<MergeRequest>;

// argv[0] is "merge", in the place of a program's name.
MergeCommandLine parse_merge_command_line(int argc, char** argv);

std::string merge_usage_text();

}  // namespace zentrel

#pragma once

// The command line of zentrel-study merge: the output options of a study, as typed, and the
// shard files.

#include <string>
#include <vector>

namespace zentrel {

enum class MergeAction { Run, Help, UsageError };

struct MergeCommandLine {
  MergeAction action = MergeAction::Run;
  // The output options and their values, word for word as typed ("--csv", "t.csv" or
  // "--csv=t.csv"), to follow the study's options in the study's command line.
  std::vector<std::string> output_words;
  std::vector<std::string> shard_files;
  bool quiet = false;
  std::string error;  // for UsageError, without a full stop
};

// argv[0] is "merge", in the place of a program's name.
MergeCommandLine parse_merge_command_line(int argc, char** argv);

std::string merge_usage_text();

}  // namespace zentrel

#pragma once

// The command line of zentrel-study.

#include <string>
#include <vector>

#include "cli/shared_options.h"
#include "study/study_request.h"

namespace zentrel {

using StudyCommandLine = ParsedLine<StudyRequest>;

StudyCommandLine parse_study_command_line(int argc, char** argv);

// The command as typed without --jobs, --quiet and --resume, for the charts and the report: they
// do not change the study's results, so neither do they change its pictures.
std::string study_result_command(int argc, char** argv);

// The study's options as typed (argv without the program's name), leaving out the shard's own
// (--shard, --shard-file) and the result-free ones: the same for every shard of one study.
std::vector<std::string> shard_study_arguments(int argc, char** argv);

std::string study_usage_text();

}  // namespace zentrel

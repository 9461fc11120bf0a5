#pragma once

// The paths of a study's files, checked before any of them is written: each can be written, no
// two are one file (nor one the design file), and a partial file of an interrupted study is not
// silently replaced.

#include <string>
#include <vector>

#include "study/study_request.h"
#include "system/file_identity.h"

namespace zentrel {

// Where the rows of the JSON table or the curves grow until the last batch is in:
// "<path>.partial", or the path itself for the null device, which takes them straight.
std::string growing_path(const std::string& path);

// Checks the study's paths: the --design file, the tables and the names they grow under, then
// `others` (the report and the charts). Throws StudyInputError naming the option; touches no
// file.
void check_study_paths(const StudyRequest& options, const std::vector<NamedFile>& others);

}  // namespace zentrel

#pragma once

// A study as its outputs need it, apart from its batches: the plan (every set's texts, the
// replicates, the seed, the thresholds, the projection), the draws of a Latin hypercube for its
// ranking, and the option texts the report shows. A shard file holds it, so that a merge makes
// the study's files from data alone, reading no design file and no command line.

#include <cstdint>
#include <optional>
#include <string>

#include "study/study_design.h"
#include "study/study_request.h"

namespace zentrel {

struct StudyDescription {
  StudyDesign design;
  // The options' texts as given (a list, a range, an interval), for the report.
  ParameterTexts values = initial_parameter_texts();
  ScenarioTexts scenario = off_scenario_texts();
  std::optional<std::string> design_file;
  std::optional<int64_t> max_agents;  // the agent budget of the charts' reruns

  friend bool operator==(const StudyDescription&, const StudyDescription&);
};

StudyDescription describe_study(const StudyRequest& options, const StudyDesign& design);

// The request a study with this description was made from, as far as its outputs read it: no
// output file, no shard, no resume; the caller names the files to write.
StudyRequest described_request(const StudyDescription& description);

}  // namespace zentrel

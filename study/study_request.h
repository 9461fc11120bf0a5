#pragma once

// What a study is asked to do: its parameter sets (as option texts, a design file or a Latin
// hypercube sample), how it runs, and the files it writes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "study/risk_criterion.h"

namespace zentrel {

// Shard `index` of `count`, both from 1: the batches index, index + count, index + 2 count, ...
struct ShardChoice {
  int64_t index = 1;
  int64_t count = 1;
};

struct StudyRequest {
  // What each parameter's option was given (a text, a list, a range or an interval); the
  // window's initial texts when not given.
  ParameterTexts values = initial_parameter_texts();
  // The same for the scenario's parameters; their off texts when not given.
  ScenarioTexts scenario = off_scenario_texts();
  bool projection = false;  // the projection's columns even where no set has a scenario
  bool lenient = false;     // a text that cannot be read counts as 0, as in the window
  std::optional<std::string> design;
  std::optional<int64_t> lhs_sets;  // --sample lhs:N
  std::optional<std::string> sensitivity;
  std::optional<uint64_t> seed;  // none: the millisecond clock
  int32_t replicates = 1;
  std::optional<int64_t> baseline;  // the set the others are compared with, from 1
  bool common_seeds = false;        // every set takes the baseline's batch seeds
  std::vector<int32_t> quasi_thresholds{10};
  CriterionRequest criterion;      // --criterion, --generation-length
  std::optional<std::string> csv;  // none: standard output
  std::optional<std::string> json;
  std::optional<std::string> curves;
  std::optional<std::string> pooled;
  std::optional<std::string> plots;   // folder for the charts
  std::optional<std::string> report;  // the report page
  std::optional<std::string> models;  // the folder of the sets' model files
  std::optional<int> jobs;            // none: every core
  std::optional<int64_t> max_agents;
  bool resume = false;
  bool quiet = false;
  // Only this shard's batches, written to `shard_file` for a merge (which writes the tables).
  std::optional<ShardChoice> shard;
  std::optional<std::string> shard_file;
};

// Why the options cannot go together (or one needs another), naming them, without a full stop;
// none when they can.
std::optional<std::string> request_problem(const StudyRequest& request);

}  // namespace zentrel

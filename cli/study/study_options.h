#pragma once

// The command line of zentrel-study.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"

namespace zentrel {

struct StudyOptions {
  // What each of the nine parameter options was given (a text, a list or a range), by text
  // index; the window's initial texts when not given.
  ParameterTexts values = initial_parameter_texts();
  std::optional<std::string> design;
  std::optional<int64_t> lhs_sets;  // --sample lhs:N
  std::optional<std::string> sensitivity;
  std::optional<uint64_t> seed;  // none: the millisecond clock
  int32_t replicates = 1;
  std::vector<int32_t> quasi_thresholds{10};
  std::optional<std::string> csv;  // none: standard output
  std::optional<std::string> json;
  std::optional<std::string> curves;
  std::optional<std::string> pooled;
  std::optional<std::string> plots;   // folder for the charts
  std::optional<std::string> report;  // the report page
  std::optional<int> jobs;            // none: every core
  std::optional<int64_t> max_agents;
  bool resume = false;
  bool quiet = false;
};

enum class StudyAction { Run, Help, Version, UsageError };

struct StudyCommandLine {
  StudyAction action = StudyAction::Run;
  StudyOptions options;
  std::string error;  // for UsageError, without a full stop
};

StudyCommandLine parse_study_command_line(int argc, char** argv);

std::string study_usage_text();

}  // namespace zentrel

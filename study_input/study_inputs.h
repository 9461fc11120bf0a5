#pragma once

// What a study's sets are made of: the nine parameters, then the scenario's, each with its
// option, its column and how its values are written. Lists, ranges, intervals and design files
// treat them alike.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/input_table.h"
#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "study_input/parameter_sets.h"

namespace zentrel {

enum class InputKind {
  kInteger,  // a whole number: ranges and intervals give whole numbers
  kReal,
  // A list-valued text (a year list, rates by age, litter sizes, a mating system) or a text of
  // words or a file's name (the start's): no range or interval; its own commas stay in it, so a
  // study's alternatives are separated by ';'.
  kList,
};

// An entry of the input table as a study varies it.
struct StudyInput {
  std::string_view option;  // without "--"
  std::string_view column;
  InputKind kind;
  std::optional<Parameter> parameter;   // one of the nine
  std::optional<std::size_t> scenario;  // else a force's, its position in kScenario
  const InputDescription* description;  // its entry in kInputs
};

inline constexpr std::size_t kStudyInputCount = kInputCount;

// In the input table's order: the nine in the window's row order, then the forces'.
const std::array<StudyInput, kStudyInputCount>& study_inputs();

// The input whose option (or column, dashes and underscores alike, in any case) is `name`.
const StudyInput* find_study_input(std::string_view name);

// A study's sets: the nine texts of each, and the scenario's texts of each when some input of
// the scenario was given (else `scenarios` is empty and every set's scenario is off).
struct StudySets {
  ParameterSets sets;
  std::vector<ScenarioTexts> scenarios;
};

// One set's texts, reached by input.
struct SetTexts {
  SetTexts() = default;
  SetTexts(ParameterTexts nine, ScenarioTexts of_scenario = off_scenario_texts())
      : parameters(std::move(nine)), scenario(std::move(of_scenario)) {}

  ParameterTexts parameters = initial_parameter_texts();
  ScenarioTexts scenario = off_scenario_texts();

  std::string& operator[](const StudyInput& input);
  const std::string& operator[](const StudyInput& input) const;
};

}  // namespace zentrel

/*
 * Gives each set of a study a model file of its own. set_model gathers a set's input texts from
 * the plan, and write_set_models turns them into file text and writes one file after another,
 * stopping at the first failure with the earlier files left in place.
 */
#include "study_output/set_models.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "model_file/model_writer.h"
#include "study/seeds.h"
#include "system/whole_file.h"

namespace zentrel {

ModelTexts set_model(const StudyPlan& plan, int64_t set, uint64_t study_seed) {
  ModelTexts model;
  // Sets count from 1, the vector from 0: set 1 is element 0.
  const ParameterTexts& texts = plan.sets[static_cast<std::size_t>(set - 1)];
  const ScenarioTexts* scenario = plan.scenario_of_set(set);
  for (std::size_t i = 0; i < kInputCount; ++i) {
    const InputDescription& input = kInputs[i];
    // A varied input comes from the set's own texts, any other from its scenario; without a
    // scenario it keeps the default text.
    if (input.parameter)
      model.inputs[i] = texts[*input.parameter];
    else if (scenario != nullptr)
      model.inputs[i] = (*scenario)[scenario_index(input)];
  }
  // With several replicates a set has several batches, so no single seed could stand for them all.
  if (plan.replicates == 1)
    model.seed =
        std::to_string(batch_seed(study_seed, static_cast<uint64_t>(plan.batch_of(set, 1))));
  return model;
}

void write_set_models(const StudyPlan& plan, const std::string& folder, uint64_t study_seed) {
  std::error_code error;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot make " + folder + ": " + error.message());
  for (std::size_t set = 1; set <= plan.sets.size(); ++set) {
    const std::string path =
        (std::filesystem::path(folder) / ("set-" + std::to_string(set) + ".zentrel.toml")).string();
    const ModelFileText file =
        model_file_text(set_model(plan, static_cast<int64_t>(set), study_seed));
    if (file.refusal) throw std::runtime_error("cannot write " + path + ": " + *file.refusal);
    write_whole_file(path, file.text);
  }
}

}  // namespace zentrel

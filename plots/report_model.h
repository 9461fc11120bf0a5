#pragma once

// The model file a report carries, so that the page alone reruns what it reports: the texts of
// the nine and of the scenario as given, and the seed. Qt-free.

#include <string>
#include <vector>

#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "model_file/model_texts.h"
#include "plots/report_page.h"

namespace zentrel {

// The model of `texts`, `scenario` and `seed`: the nine given, and those of the scenario's
// parameters that are in `acting` (the forces that act); the others at their off texts.
ModelTexts report_model(const ParameterTexts& texts, const ScenarioTexts& scenario,
                        const std::vector<const InputDescription*>& acting,
                        const std::string& seed);

// `model` with each scenario parameter not in `acting` left at its off text: a value that acts
// on nothing changes no run, and so neither the report.
ModelTexts acting_model(ModelTexts model, const std::vector<const InputDescription*>& acting);

// Puts the file of `model` on `page` as `file_name`, with `note` on what it holds; a model no
// file can hold (a text that is not UTF-8) leaves the page without one.
void embed_model(ReportPage& page, const ModelTexts& model, const std::string& file_name,
                 std::string note);

}  // namespace zentrel

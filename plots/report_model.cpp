#include "plots/report_model.h"

#include "model_file/model_writer.h"
#include "scenario/force_inputs.h"

namespace zentrel {

ModelTexts report_model(const ParameterTexts& texts, const ScenarioTexts& scenario,
                        const std::string& seed) {
  ModelTexts model;
  for (std::size_t i = 0; i < kInputCount; ++i) {
    const InputDescription& input = kInputs[i];
    model.inputs[i] = input.parameter ? texts[*input.parameter] : scenario[scenario_index(input)];
  }
  model.seed = seed;
  return model;
}

void embed_model(ReportPage& page, const ModelTexts& model, const std::string& file_name,
                 std::string note) {
  ModelFileText file = model_file_text(model);
  if (file.refusal) return;
  page.model_file = std::move(file.text);
  page.model_file_name = file_name;
  page.model_note = std::move(note);
}

}  // namespace zentrel

/*
 * Builds the model file that a report carries. report_model gathers the texts by input and passes
 * them through acting_model, and embed_model then turns the result into the page's file text.
 */
#include "plots/report_model.h"

#include "model_file/model_writer.h"
#include "scenario/force_inputs.h"

namespace zentrel {

ModelTexts report_model(const ParameterTexts& texts, const ScenarioTexts& scenario,
                        const std::vector<const InputDescription*>& acting,
                        const std::string& seed) {
  ModelTexts model;
  for (std::size_t i = 0; i < kInputCount; ++i) {
    const InputDescription& input = kInputs[i];
    // An input with a parameter takes its text from the parameters, and the others from the
    // scenario at their own index, so model.inputs keeps the order of kInputs.
    model.inputs[i] = input.parameter ? texts[*input.parameter] : scenario[scenario_index(input)];
  }
  model.seed = seed;
  return acting_model(std::move(model), acting);
}

ModelTexts acting_model(ModelTexts model, const std::vector<const InputDescription*>& acting) {
  for (std::size_t i = 0; i < kInputCount; ++i) {
    const InputDescription& input = kInputs[i];
    if (input.parameter) continue;
    bool acts = false;
    // Inputs are matched by column, not by address, so acting may point at descriptions outside
    // kInputs.
    for (const InputDescription* parameter : acting)
      acts = acts || parameter->column == input.column;
    if (!acts) model.inputs[i] = std::string(input.default_text);
  }
  return model;
}

void embed_model(ReportPage& page, const ModelTexts& model, const std::string& file_name,
                 std::string note) {
  ModelFileText file = model_file_text(model);
  // A refusal returns before any field is set, so the page never has a name or a note without its
  // file.
  if (file.refusal) return;
  page.model_file = std::move(file.text);
  page.model_file_name = file_name;
  page.model_note = std::move(note);
}

}  // namespace zentrel

#pragma once

// A model file as a batch takes it: the nine texts, the forces' settings and the seed, checked
// as the commands check a file given with --model, with their messages. The window opens a model
// this way; a model it cannot open is told as the commands tell it.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "batch/parameter_texts.h"
#include "model_file/model_texts.h"
#include "scenario/scenario_settings.h"

namespace zentrel {

struct ModelSettings {
  ParameterTexts texts = initial_parameter_texts();  // a text the file leaves out: its default
  ScenarioSettings scenario;                         // off unless the file's forces act
  std::optional<uint32_t> seed;                      // none: the millisecond clock
};

// The settings of `model`, read from the file `file`; or the message (without a full stop): a
// force's text or the seed at its place in the file ("FILE:LINE:COLUMN: --seed needs ..."), a
// parameter's text the batch cannot read, forces the parameters do not allow.
std::variant<ModelSettings, std::string> model_settings(const ModelTexts& model,
                                                        const std::string& file);

// model_settings of the model file at `path`, or read_model_file's message.
std::variant<ModelSettings, std::string> read_model_settings(const std::string& path);

}  // namespace zentrel

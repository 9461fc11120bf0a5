#pragma once

// A model file's text: TOML, every value a string holding the text as typed, each key under the
// comment of its meaning and unit, so that a colleague can read and edit it.

#include <optional>
#include <string>

#include "model_file/model_texts.h"

namespace zentrel {

// The file of `model`; an entry it does not give takes its default text. Refuses (with the
// reason, without a full stop) a text that is not UTF-8, which TOML cannot hold.
struct ModelFileText {
  std::string text;
  std::optional<std::string> refusal;
};
ModelFileText model_file_text(const ModelTexts& model);

// `text` as a TOML basic string, quotes included (`text` is UTF-8).
std::string toml_string(const std::string& text);

}  // namespace zentrel

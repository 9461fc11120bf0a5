#pragma once

// Reads a model file (model_file/model_writer.h writes them): TOML with `format`, the sections of
// the input table's groups and [run]. A value is a string, the text as typed, or a TOML integer
// or float, whose text is taken as written in the file ("0.950" stays "0.950"). What is wrong
// is told as "FILE:LINE:COLUMN: what": a TOML error, a key twice, an unknown section or key (with
// the nearest known name), a key in another group's section, a value that is not a string or a
// number, a `format` newer than kModelFormat.

#include <string>
#include <string_view>
#include <variant>

#include "model_file/model_texts.h"

namespace zentrel {

// The model, or the message (without a full stop). `name` names the file in the messages.
std::variant<ModelTexts, std::string> read_model_text(std::string_view content,
                                                      const std::string& name);

// read_model_text of the file at `path` ("-": standard input); a file that cannot be read is
// told as "cannot read PATH: REASON".
std::variant<ModelTexts, std::string> read_model_file(const std::string& path);

}  // namespace zentrel

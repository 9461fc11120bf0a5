// A model file: any bytes as the TOML. Reading gives a model or a message that names the file;
// a model written again reads back as the same texts; nothing escapes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "model_file/model_reader.h"
#include "model_file/model_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  auto reading = read_model_text(content, "m.toml");
  if (const auto* message = std::get_if<std::string>(&reading)) {
    if (message->rfind("m.toml:", 0) != 0) __builtin_trap();
    return 0;
  }
  const ModelTexts& model = std::get<ModelTexts>(reading);
  const ModelFileText file = model_file_text(model);
  if (file.refusal) __builtin_trap();  // a read text is UTF-8, as toml++ reads only UTF-8
  auto again = read_model_text(file.text, "again.toml");
  if (!std::holds_alternative<ModelTexts>(again)) __builtin_trap();
  const ModelTexts& back = std::get<ModelTexts>(again);
  for (std::size_t i = 0; i < kInputCount; ++i)
    if (back.inputs[i] != model.inputs[i].value_or(std::string(kInputs[i].default_text)))
      __builtin_trap();
  if (back.seed != model.seed) __builtin_trap();
  return 0;
}

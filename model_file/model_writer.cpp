/*
 * Builds the TOML text in one pass: the format number, then a table for each name from
 * model_sections, filled by scanning the input table for the entries of that section. The order is
 * thus fixed by the two tables, not by the model. The seed is no entry of the input table, so it
 * is appended by itself.
 */
#include "model_file/model_writer.h"

#include <cstdio>

#include "model_file/model_sections.h"
#include "text/utf8.h"

namespace zentrel {

std::string toml_string(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // A signed char would make the bytes of a multi-byte UTF-8 character negative, hence below
    // 0x20, and they would be escaped one by one; as unsigned they pass unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(byte));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

namespace {

std::string comment(const InputDescription& input) {
  std::string line = "# " + std::string(input.help);
  if (!input.unit.empty()) line += " (" + std::string(input.unit) + ")";
  return line + "\n";
}

}  // namespace

ModelFileText model_file_text(const ModelTexts& model) {
  ModelFileText file;
  std::string& out = file.text;
  out =
      "# A Zentrel model (zentrel-model(5)): every value is the text its option takes, as typed.\n"
      "format = " +
      std::to_string(kModelFormat) + "\n";
  for (const std::string& section : model_sections()) {
    out += "\n[" + section + "]\n";
    for (std::size_t i = 0; i < kInputCount; ++i) {
      const InputDescription& input = kInputs[i];
      if (model_section(input) != section) continue;
      const std::string text = model.inputs[i].value_or(std::string(input.default_text));
      if (!is_valid_utf8(text)) {
        // The text already holds the entries before this one, so a caller must look at the refusal
        // before using it.
        file.refusal = "the text of " + std::string(input.column) +
                       " is not UTF-8, which a model file cannot hold";
        return file;
      }
      out += comment(input) + std::string(input.column) + " = " + toml_string(text) + "\n";
    }
  }
  // [run], the last section, ends with the seed.
  out += "# the seed (default: the millisecond clock)\n";
  if (model.seed) out += "seed = " + toml_string(*model.seed) + "\n";
  return file;
}

}  // namespace zentrel

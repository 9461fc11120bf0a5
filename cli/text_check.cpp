#include "cli/text_check.h"

#include "base/errors.h"
#include "batch/parameter_options.h"
#include "text/number_text.h"
#include "text/printable_text.h"

namespace zentrel {

namespace {

const ParameterOption& option_of_text(int text_index) {
  for (const ParameterOption& option : kParameterOptions)
    if (option.text_index == text_index) return option;
  return kParameterOptions.front();  // unreachable: the table names every text
}

// The error position of the text as the batch reads it; throws where the batch would.
int error_position(const ParameterOption& option, const std::string& text) {
  if (option.integer) return PARSE_INTEGER(text).error_position;
  const ParsedReal parsed = PARSE_REAL(text);
  STORE_REAL(parsed.value);
  return parsed.error_position;
}

}  // namespace

int check_parameter_texts(const ParameterTexts& texts, std::FILE* warnings) {
  for (int index = 0; index < static_cast<int>(texts.size()); ++index) {
    const ParameterOption& option = option_of_text(index);
    const std::string& text = texts[index];
    try {
      if (error_position(option, text) != 0)
        std::fprintf(warnings, "zentrel-batch: warning: --%s \"%s\" cannot be read; 0 is used\n",
                     option.name, printable_text(text).c_str());
    } catch (const ModelError&) {
      return index;  // the batch stops at this text with the same error
    }
  }
  return static_cast<int>(texts.size());
}

}  // namespace zentrel

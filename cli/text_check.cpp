#include "cli/text_check.h"

#include "base/errors.h"
#include "batch/parameter_table.h"
#include "text/number_text.h"
#include "text/printable_text.h"

namespace zentrel {

namespace {

// The error position of the text as the batch reads it; throws where the batch would.
int error_position(const ParameterDescription& parameter, const std::string& text) {
  if (parameter.integer) return PARSE_INTEGER(text).error_position;
  const ParsedReal parsed = PARSE_REAL(text);
  STORE_REAL(parsed.value);
  return parsed.error_position;
}

}  // namespace

int check_parameter_texts(const ParameterTexts& texts, std::FILE* warnings) {
  int read = 0;
  for (const Parameter parameter : kReadingOrder) {
    const ParameterDescription& description = describe(parameter);
    const std::string& text = texts[parameter];
    try {
      if (error_position(description, text) != 0)
        std::fprintf(warnings, "zentrel-batch: warning: --%s \"%s\" cannot be read; 0 is used\n",
                     std::string(description.option).c_str(), printable_text(text).c_str());
    } catch (const ModelError&) {
      return read;  // the batch stops at this text with the same error
    }
    ++read;
  }
  return read;
}

}  // namespace zentrel

#include "batch/text_reading.h"

#include "base/errors.h"
#include "text/input_excerpt.h"
#include "text/number_text.h"

namespace zentrel {

namespace {

// Shared start of the two warnings about texts that are not used as typed; above_one_warning
// builds its own because it shows the text without quotes.
std::string quoted_option_text(std::string_view program, Parameter parameter,
                               std::string_view text) {
  return std::string(program) + ": warning: --" + std::string(describe(parameter).option) + " \"" +
         input_excerpt(text) + "\"";
}

}  // namespace

TextReading read_as_batch(Parameter parameter, std::string_view text) {
  TextReading reading;
  try {
    int error_position = 0;
    if (describe(parameter).whole()) {
      const ParsedInteger parsed = PARSE_INTEGER(text);
      error_position = parsed.error_position;
      reading.value = parsed.value;
    } else {
      const ParsedReal parsed = PARSE_REAL(text);
      reading.value = STORE_REAL(parsed.value);
      error_position = parsed.error_position;
    }
    if (error_position != 0) {
      reading.kind = TextReading::Kind::kZero;
      reading.value = 0;
    }
  } catch (const ModelError& error) {
    reading.kind = TextReading::Kind::kStops;
    reading.error = error.what();
  }
  return reading;
}

bool probability_above_one(Parameter parameter, const TextReading& reading) {
  // The table's unit marks a probability. The kind is tested because the value of a kStops reading
  // is no real value. Exactly 1 does not count as above.
  return describe(parameter).unit == "probability" && reading.kind == TextReading::Kind::kRead &&
         reading.value > 1;
}

std::string above_one_warning(std::string_view program, Parameter parameter,
                              std::string_view text) {
  return std::string(program) + ": warning: --" + std::string(describe(parameter).option) + " " +
         delimited_excerpt(text) + " is above 1, the largest probability";
}

std::string zero_text_warning(std::string_view program, Parameter parameter,
                              std::string_view text) {
  return quoted_option_text(program, parameter, text) + " cannot be read; 0 is used";
}

std::string stopping_text_warning(std::string_view program, Parameter parameter,
                                  std::string_view text, std::string_view error) {
  return quoted_option_text(program, parameter, text) +
         " is too large to store; the batches of the sets with it end with the error \"" +
         std::string(error) + "\"";
}

}  // namespace zentrel

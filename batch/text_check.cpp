#include "batch/text_check.h"

#include "batch/text_reading.h"

namespace zentrel {

int check_parameter_texts(const ParameterTexts& texts, std::FILE* warnings) {
  int read = 0;
  for (const Parameter parameter : kReadingOrder) {
    const TextReading reading = read_as_batch(parameter, texts[parameter]);
    if (reading.kind == TextReading::Kind::kStops)
      return read;  // the batch stops at this text with the same error
    if (reading.kind == TextReading::Kind::kZero)
      std::fprintf(warnings, "%s\n",
                   zero_text_warning("zentrel-batch", parameter, texts[parameter]).c_str());
    if (probability_above_one(parameter, reading))
      std::fprintf(warnings, "%s\n",
                   above_one_warning("zentrel-batch", parameter, texts[parameter]).c_str());
    ++read;
  }
  return read;
}

}  // namespace zentrel

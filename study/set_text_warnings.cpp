#include "study/set_text_warnings.h"

#include <array>
#include <unordered_set>

#include "batch/text_reading.h"

namespace zentrel {

std::vector<std::string> set_text_warnings(const std::vector<ParameterTexts>& sets,
                                           std::string_view program) {
  std::vector<std::string> warnings;
  // Only the texts warned about are kept; neighbouring sets mostly share a parameter's text (a
  // product of lists turns one list at a time), so each parameter's last reading is reused.
  ByParameter<std::unordered_set<std::string_view>> warned;
  ByParameter<const std::string*> last_text;
  ByParameter<TextReading> last_reading;
  for (const ParameterTexts& texts : sets) {
    for (const Parameter parameter : kReadingOrder) {
      const std::string& text = texts[parameter];
      if (last_text[parameter] == nullptr || *last_text[parameter] != text) {
        last_reading[parameter] = read_as_batch(parameter, text);
        last_text[parameter] = &text;
      }
      const TextReading& reading = last_reading[parameter];
      if (reading.kind == TextReading::Kind::kRead) continue;
      if (warned[parameter].insert(text).second)
        warnings.push_back(reading.kind == TextReading::Kind::kZero
                               ? zero_text_warning(program, parameter, text)
                               : stopping_text_warning(program, parameter, text, reading.error));
      if (reading.kind == TextReading::Kind::kStops) break;
    }
  }
  return warnings;
}

}  // namespace zentrel

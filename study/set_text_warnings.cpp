#include "study/set_text_warnings.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "batch/text_reading.h"

namespace zentrel {

namespace {

std::vector<std::string_view> comma_items(std::string_view list) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = list.find(',', start);
    items.push_back(list.substr(start, comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

bool whole_number(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The warning of a text the batch reads, when it reads a probability above 1.
std::string reading_warning(std::string_view program, Parameter parameter, const std::string& text,
                            const TextReading& reading, const ParameterTexts* option_texts) {
  if (reading.kind == TextReading::Kind::kZero) return zero_text_warning(program, parameter, text);
  if (reading.kind == TextReading::Kind::kStops)
    return stopping_text_warning(program, parameter, text, reading.error);
  return above_one_warning(program, parameter, text) +
         (option_texts != nullptr ? comma_hint((*option_texts)[parameter], text) : "");
}

}  // namespace

std::string comma_hint(std::string_view list, std::string_view item) {
  if (list.find(',') == std::string_view::npos) return "";
  const std::vector<std::string_view> items = comma_items(list);
  if (std::find(items.begin(), items.end(), item) == items.end()) return "";
  const std::string hint = "; a comma separates list items; write ";
  if (items.size() == 2 && items[1] == item && whole_number(items[0]) && whole_number(items[1]))
    return hint + std::string(items[0]) + "." + std::string(items[1]) + " with a point";
  return hint + "decimals with a point";
}

std::vector<std::string> set_text_warnings(const std::vector<ParameterTexts>& sets,
                                           std::string_view program,
                                           const ParameterTexts* option_texts) {
  std::vector<std::string> warnings;
  // Only the texts warned about are kept; neighbouring sets mostly share a parameter's text (a
  // product of lists turns one list at a time), so each parameter's last reading is reused.
  ByParameter<std::unordered_set<std::string_view>> warned;
  ByParameter<const std::string*> last_text;
  ByParameter<TextReading> last_reading;
  // A probability above 1 is told once per parameter: the draws of an interval (0.9..1.2) would
  // otherwise tell it for most of their sets.
  ByParameter<bool> told_above_one{};
  for (const ParameterTexts& texts : sets) {
    for (const Parameter parameter : kReadingOrder) {
      const std::string& text = texts[parameter];
      if (last_text[parameter] == nullptr || *last_text[parameter] != text) {
        last_reading[parameter] = read_as_batch(parameter, text);
        last_text[parameter] = &text;
      }
      const TextReading& reading = last_reading[parameter];
      if (reading.kind == TextReading::Kind::kRead) {
        if (!probability_above_one(parameter, reading) || told_above_one[parameter]) continue;
        told_above_one[parameter] = true;
      }
      if (warned[parameter].insert(text).second)
        warnings.push_back(reading_warning(program, parameter, text, reading, option_texts));
      if (reading.kind == TextReading::Kind::kStops) break;
    }
  }
  return warnings;
}

}  // namespace zentrel

#include "model_file/model_settings.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "batch/scenario_texts.h"
#include "batch/text_refusal.h"
#include "model_file/model_reader.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

std::string place_text(const std::string& file, const ModelPlace& place) {
  return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
}

// Plain decimal digits from 0 to the largest 32-bit seed, as --seed takes them.
std::optional<uint32_t> read_seed(const std::string& text) {
  if (text.empty()) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(value);
}

}  // namespace

std::variant<ModelSettings, std::string> model_settings(const ModelTexts& model,
                                                        const std::string& file) {
  ModelSettings settings;
  // In the table's order, as --model gives the file's values to the options.
  for (std::size_t i = 0; i < kInputCount; ++i) {
    if (!model.inputs[i]) continue;
    const InputDescription& input = kInputs[i];
    if (input.parameter) {
      settings.texts[*input.parameter] = *model.inputs[i];
    } else if (auto refusal = read_scenario_text(settings.scenario, input, *model.inputs[i])) {
      return place_text(file, model.places[i]) + *refusal;
    }
  }
  if (model.seed) {
    settings.seed = read_seed(*model.seed);
    if (!settings.seed)
      return place_text(file, model.seed_place) + "--seed needs a whole number from 0 to " +
             std::to_string(std::numeric_limits<uint32_t>::max()) + ", not \"" +
             shortened_text(*model.seed) + "\"";
  }
  if (auto refusal = parameter_texts_refusal(settings.texts)) return std::move(*refusal);
  if (auto refusal = scenario_refusal(settings.scenario, settings.texts))
    return std::move(*refusal);
  return settings;
}

std::variant<ModelSettings, std::string> read_model_settings(const std::string& path) {
  auto reading = read_model_file(path);
  if (auto* message = std::get_if<std::string>(&reading)) return std::move(*message);
  return model_settings(std::get<ModelTexts>(reading), path);
}

}  // namespace zentrel

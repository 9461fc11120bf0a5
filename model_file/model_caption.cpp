#include "model_file/model_caption.h"

#include "scenario/force.h"

namespace zentrel {

std::string model_caption(std::string_view caption, std::string_view file_name,
                          const ScenarioSettings& settings) {
  std::string title = std::string(caption) + " - " + std::string(file_name);
  std::string_view separator = " - ";
  for (const ForceModule* force : force_modules()) {
    if (!force->acts(settings)) continue;
    title += separator;
    title += force->words;
    separator = ", ";
  }
  return title;
}

}  // namespace zentrel

#include "model_file/model_sections.h"

#include <algorithm>

#include "batch/input_table.h"
#include "scenario/force.h"

namespace zentrel {

namespace {

constexpr std::string_view kRun = "run";

void add_once(std::vector<std::string>& names, std::string_view name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

}  // namespace

std::string_view model_section(const InputDescription& input) {
  const ForceModule* force = force_module(input.group);
  return force != nullptr && !force->model_section.empty() ? force->model_section : input.group;
}

bool is_section_of(std::string_view section, const InputDescription& input) {
  return section == model_section(input) || section == input.group;
}

std::vector<std::string> model_sections() {
  std::vector<std::string> names;
  for (const InputDescription& input : kInputs)
    if (model_section(input) != kRun) add_once(names, model_section(input));
  names.emplace_back(kRun);
  return names;
}

std::vector<std::string> readable_sections() {
  std::vector<std::string> names = model_sections();
  for (const InputDescription& input : kInputs) add_once(names, input.group);
  return names;
}

}  // namespace zentrel

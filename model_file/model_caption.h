#pragma once

// The window's title while a model file is open: the program, the file and the forces that act.

#include <string>
#include <string_view>

#include "scenario/scenario_settings.h"

namespace zentrel {

// "CAPTION - FILE_NAME - environmental variation, harvest": the words of the forces that act
// with `settings`, in the order of the year; "CAPTION - FILE_NAME" when none acts.
std::string model_caption(std::string_view caption, std::string_view file_name,
                          const ScenarioSettings& settings);

}  // namespace zentrel

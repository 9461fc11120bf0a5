#pragma once

// The sections of a model file: [population] for the nine, a section for each force or one that
// several forces share ([life_history]), and [run] for the horizon and the seed, in the order the
// input table gives them. A file of format 1 named each life-history force's section by the
// force; those names are still read.

#include <string>
#include <string_view>
#include <vector>

#include "scenario/input_description.h"

namespace zentrel {

// The section the model file writes the entry in.
std::string_view model_section(const InputDescription& input);

// Whether a file may hold the entry in `section`: its section, or its force's own name as files
// of format 1 have it.
bool is_section_of(std::string_view section, const InputDescription& input);

// The sections, in the order the file writes them; [run] last.
std::vector<std::string> model_sections();

// The names a file may give a section: model_sections() and the older ones.
std::vector<std::string> readable_sections();

}  // namespace zentrel

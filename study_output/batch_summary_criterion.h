#pragma once

// The batch summary's section for the criterion on extinction risk, as text lines and as JSON
// members, only when the report holds it (--criterion or --generation-length).

#include <string>

#include "study_output/batch_summary.h"
#include "text/json_writer.h"

namespace zentrel {

// The text summary's lines of the section: each column of a study's row with its value ("none"
// when it has none), then the reason a value is missing.
std::string criterion_summary_text(const BatchReport& report);

// Member "criterion" of the JSON summary's object.
void add_criterion_summary_json(JsonWriter& json, const BatchReport& report);

}  // namespace zentrel

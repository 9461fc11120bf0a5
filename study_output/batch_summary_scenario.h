#pragma once

// The batch summary's sections for the scenario and the deterministic projection, as text lines
// and as JSON members, each only when the report holds it.

#include <string>

#include "study_output/batch_summary.h"
#include "text/json_writer.h"

namespace zentrel {

// A label's width in the text summary: "%-25s %s".
inline constexpr int kSummaryLabelWidth = 25;

// "LABEL VALUE\n", the label padded to kSummaryLabelWidth.
std::string summary_line(const std::string& label, const std::string& value);

// The text summary's lines of the two sections.
std::string scenario_summary_text(const BatchReport& report);

// Members "scenario" and "projection" of the JSON summary's object.
void add_scenario_summary_json(JsonWriter& json, const BatchReport& report);

}  // namespace zentrel

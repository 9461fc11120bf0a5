#pragma once

// The summary's sections for the scenario and the deterministic projection, as text lines and as
// JSON members, each written only when the report holds it.

#include <cstdio>

#include "cli/summary.h"
#include "text/json_writer.h"

namespace zentrel {

// Lines in the text summary's layout ("%-25s %s").
void write_scenario_text(std::FILE* out, const BatchReport& report);

// Members "scenario" and "projection" of the JSON summary's object.
void write_scenario_json(JsonWriter& json, const BatchReport& report);

}  // namespace zentrel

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

// The criterion as a JSON object: a study row's columns, then "note" (null, or why a value is
// missing); the summary's and the search's candidates'.
void write_criterion_object(JsonWriter& json, const CriterionMeasures& criterion);

// "EN (VU-CR): p_extinct_3g 0.31, p_extinct_5g 0.42, p_extinct_100y 0.5, G 5.6", a value not
// known "none", then the note: a line's words for people.
std::string criterion_words(const CriterionMeasures& criterion);

}  // namespace zentrel

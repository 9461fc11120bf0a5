#pragma once

// What zentrel-batch prints after the batch: the summary (study_output/batch_summary.h) as text
// or as JSON.

#include <cstdio>

#include "study_output/batch_summary.h"

namespace zentrel {

void write_text_summary(std::FILE* out, const BatchReport& report);
void write_json_summary(std::FILE* out, const BatchReport& report);

}  // namespace zentrel

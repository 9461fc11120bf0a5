#pragma once

// What both forms of the mvp report say alike: a verdict's word and the runs spent.

#include <cstdint>

#include "study/mvp_search.h"
#include "study_output/mvp_report.h"

namespace zentrel {

const char* verdict_text(Verdict verdict);

// A candidate's verdict on the goals with gene diversity: "meets the goal" or "fails the goal"
// alone, "meets both goals" or "fails a goal" with the risk too.
const char* candidate_verdict_words(Verdict verdict, bool risk_goal);

// The runs of every candidate tested.
int64_t total_runs(const MvpResult& result);

// The error of each goal's sequence in the search `context` describes (study/mvp_level.h).
double context_alpha(const MvpReportContext& context);

}  // namespace zentrel

#pragma once

// What both forms of the mvp report say alike: a verdict's word and the runs spent.

#include <cstdint>

#include "study/mvp_search.h"

namespace zentrel {

const char* verdict_text(Verdict verdict);

// The runs of every candidate tested.
int64_t total_runs(const MvpResult& result);

}  // namespace zentrel

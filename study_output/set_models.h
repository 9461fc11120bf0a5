#pragma once

// A study's --models DIR: the model file of every set (set-1.zentrel.toml, ...), each of which
// replays its set's rows with zentrel-batch --model (and the row's --seed).

#include <cstdint>
#include <string>

#include "model_file/model_texts.h"
#include "study/study_plan.h"

namespace zentrel {

// The model of set `set` (from 1): its texts and scenario; with one replicate also its batch's
// seed, which then reproduces its row alone.
ModelTexts set_model(const StudyPlan& plan, int64_t set, uint64_t study_seed);

// Writes every set's model file into `folder`, made if missing. Throws std::runtime_error
// "cannot write PATH: REASON" (or one the model cannot be written for).
void write_set_models(const StudyPlan& plan, const std::string& folder, uint64_t study_seed);

}  // namespace zentrel

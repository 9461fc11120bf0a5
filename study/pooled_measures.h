#pragma once

// The measures a comparison uses of a set, from its replicates' measures alone: the runs and the
// extinct runs add up, the means and standard deviations of the final and the smallest sizes
// combine exactly (up to rounding) as if from all the runs' sizes. The other measures stay
// empty.

#include <span>

#include "study/measures.h"

namespace zentrel {

SetMeasures pooled_measures(std::span<const SetMeasures> replicates);

}  // namespace zentrel

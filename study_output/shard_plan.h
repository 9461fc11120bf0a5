#pragma once

// The study a shard file's header describes, as JSON: every set's parameter and scenario texts,
// the replicates, the seed, the thresholds, the projection, a Latin hypercube's draws (by the
// options of the inputs drawn) and the option texts the report shows.

#include <nlohmann/json.hpp>

#include "study/study_description.h"

namespace zentrel {

nlohmann::json description_json(const StudyDescription& description);

// The plan takes `seed`, the header's. Throws std::exception (nlohmann's, or std::invalid_argument)
// when `value` is not one.
StudyDescription read_description(const nlohmann::json& value, uint64_t seed);

}  // namespace zentrel

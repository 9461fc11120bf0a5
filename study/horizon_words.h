#pragma once

// The runs' horizon as the reports, charts and texts say it: the same Y years for every batch,
// or each set's own when a study's sets differ (its table then has a years column).

#include <cstdint>
#include <string>
#include <string_view>

#include "model/year_array.h"

namespace zentrel {

struct StudyPlan;

struct Horizon {
  int32_t years = MAX_YEARS;  // every batch's, when not per_set
  bool per_set = false;       // the sets' horizons differ
};

// The plan's horizon: its sets' one, or per set when two differ.
Horizon horizon_of(const StudyPlan& plan);

// "100 years", or "each set's horizon".
std::string horizon_words(const Horizon& horizon = {});

// The runs' last year: "year 100", or "each set's last year".
std::string last_year_words(const Horizon& horizon = {});

// `text`, written for the default horizon, in the words of `horizon`: each "100 years" and
// "year 100" replaced. The same text at the default horizon.
std::string at_horizon(std::string_view text, const Horizon& horizon);

}  // namespace zentrel

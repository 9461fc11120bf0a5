#pragma once

// The tables at the top of a study's report: each set's risk with its interval (and its
// criterion on extinction risk when asked for), and the ranking of a Latin hypercube's
// parameters. Qt-free.

#include <optional>
#include <string>
#include <vector>

#include "plots/report_page.h"
#include "study/charted_sets.h"
#include "study/horizon_words.h"
#include "study/risk_criterion.h"
#include "study/sensitivity.h"

namespace zentrel {

// A row per set: the set, its texts of the inputs that differ between sets (`inputs` their
// headers, `set_inputs[s]` set s's texts), its runs, extinct runs, risk and Wilson 95% interval.
ReportTable set_risk_table(const std::vector<std::string>& inputs,
                           const std::vector<std::vector<std::string>>& set_inputs,
                           const std::vector<SetTally>& sets, const Horizon& horizon = {});

// The criterion on extinction risk of each set, pooled over its replicates, appended to each row
// of `table` (a row per set, in order): G, the three risks and the categories; "-" for a value not
// known (a set with no run, no generation length).
void add_criterion_columns(ReportTable& table,
                           const std::vector<std::optional<CriterionMeasures>>& criteria);

// The ranking as study_output/sensitivity_output.h writes it: a row per parameter and measure
// with its PRCC, p-value, rank and the measure's tied share; "-" where a value is missing.
ReportTable ranking_table(const std::vector<SensitivityRow>& rows,
                          const std::vector<MeasureTies>& ties);

}  // namespace zentrel

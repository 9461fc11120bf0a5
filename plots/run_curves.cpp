#include "plots/run_curves.h"

#include "model/year_array.h"
#include "stats/statistics.h"
#include "study/measures.h"

namespace zentrel {

RiskLine risk_line(std::string label, std::span<const int32_t> sizes) {
  RiskLine line;
  line.label = std::move(label);
  const auto runs = static_cast<int64_t>(sizes.size() / MAX_YEARS);
  if (runs == 0) return line;
  std::vector<int64_t> extinct_by(MAX_YEARS, 0);
  for (int64_t r = 0; r < runs; ++r)
    for (int y = 0; y < MAX_YEARS; ++y)
      // An empty population stays empty: a run extinct in year y counts in every year after.
      if (sizes[static_cast<std::size_t>(r * MAX_YEARS + y)] == 0)
        ++extinct_by[static_cast<std::size_t>(y)];
  for (int y = 0; y < MAX_YEARS; ++y) {
    const int64_t count = extinct_by[static_cast<std::size_t>(y)];
    const Interval wilson = *wilson_interval_95(count, runs);
    line.risk.push_back(static_cast<double>(count) / static_cast<double>(runs));
    line.low.push_back(wilson.low);
    line.high.push_back(wilson.high);
  }
  return line;
}

FanChartInput fan_input(std::string subject, std::span<const int32_t> sizes, ChartCaption caption) {
  FanChartInput input;
  input.subject = std::move(subject);
  input.caption = std::move(caption);
  if (sizes.size() < static_cast<std::size_t>(MAX_YEARS)) return input;
  for (const YearCurve& year : year_curves(sizes, {})) {
    input.q05.push_back(*year.q05);
    input.q25.push_back(*year.q25);
    input.q50.push_back(*year.q50);
    input.q75.push_back(*year.q75);
    input.q95.push_back(*year.q95);
    input.mean.push_back(*year.mean);
  }
  return input;
}

}  // namespace zentrel

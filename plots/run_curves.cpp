/*
 * Reshapes year curves into chart inputs, one vector per quantity with one entry per year. The
 * overloads that take raw sizes first compute the curves with year_curves and then pass them to
 * the overloads that take curves.
 */
#include "plots/run_curves.h"

namespace zentrel {

RiskLine risk_line(std::string label, std::span<const YearCurve> curves) {
  RiskLine line;
  line.label = std::move(label);
  for (const YearCurve& year : curves) {
    // One year without a share empties the whole line, so the vectors stay equally long; the label
    // is kept. The interval is read on the strength of the share alone, so both must be set
    // together.
    if (!year.extinct_by.share) return RiskLine{line.label, {}, {}, {}};
    line.risk.push_back(*year.extinct_by.share);
    line.low.push_back(year.extinct_by.interval_95->low);
    line.high.push_back(year.extinct_by.interval_95->high);
  }
  return line;
}

FanChartInput fan_input(std::string subject, std::span<const YearCurve> curves,
                        ChartCaption caption) {
  FanChartInput input;
  input.subject = std::move(subject);
  input.caption = std::move(caption);
  for (const YearCurve& year : curves) {
    // The mean stands for the quantiles too: they are read unchecked once it is present. The
    // subject and caption come from `input`, as the parameters have already been moved from.
    if (!year.mean) return FanChartInput{input.subject, {}, {}, {}, {}, {}, {}, input.caption};
    input.q05.push_back(*year.q05);
    input.q25.push_back(*year.q25);
    input.q50.push_back(*year.q50);
    input.q75.push_back(*year.q75);
    input.q95.push_back(*year.q95);
    input.mean.push_back(*year.mean);
  }
  return input;
}

RiskLine risk_line(std::string label, std::span<const int32_t> sizes, int years) {
  return risk_line(std::move(label), year_curves(sizes, 0, {}, years));
}

FanChartInput fan_input(std::string subject, std::span<const int32_t> sizes, int32_t n_ini,
                        ChartCaption caption, int years) {
  return fan_input(std::move(subject), year_curves(sizes, n_ini, {}, years), std::move(caption));
}

}  // namespace zentrel

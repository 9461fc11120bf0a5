#pragma once

// The rule that gives a chart its view range each time it is drawn: the points of all its
// series, widened by the chart's axis range values, then overridden by its stored bounds in use.

#include <span>
#include <vector>

#include "chart_data/chart_series.h"

namespace zentrel {

// A chart's stored bounds, each with the flag that says whether it is in use.
struct ChartExtent {
  double XMin = 0.0;
  double YMin = 0.0;
  double XMax = 0.0;
  double YMax = 0.0;
  bool UseXMin = false;
  bool UseYMin = false;
  bool UseXMax = false;
  bool UseYMax = false;
};

// What a chart contributes to its view range besides its points.
struct ChartRangeSettings {
  ChartExtent extent;
  // Values that always lie in the range of their axis, as long as the chart holds a point.
  std::vector<double> x_axis_values;
  std::vector<double> y_axis_values;
};

struct AxisRange {
  double low = 0.0;
  double high = 0.0;
  friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

struct ChartViewRange {
  AxisRange x;
  AxisRange y;
  friend bool operator==(const ChartViewRange&, const ChartViewRange&) = default;
};

// Collects the points of a chart's series one at a time, so a chart widget can feed its own
// point lists without copying them.
class ViewRangeBuilder {
 public:
  void add_point(double x, double y);
  ChartViewRange finish(const ChartRangeSettings& settings) const;

 private:
  bool has_points_ = false;
  AxisRange x_{};
  AxisRange y_{};
};

ChartViewRange chart_view_range(const ChartRangeSettings& settings,
                                std::span<const std::span<const ChartPoint>> series);

// The population chart: x fixed to 0..100, y from 0; its YMax is stored but not in use.
ChartRangeSettings population_chart_range_settings();
// The rates chart: x from 0, y fixed to 0..1.
ChartRangeSettings rates_chart_range_settings();

}  // namespace zentrel

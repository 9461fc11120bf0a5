/*
 * Computes the range each axis of a chart spans. Points are gathered into raw low and high ends,
 * finish widens copies of them by the axis values, and settle applies the stored bounds and closes
 * open ends. As finish changes no builder state, more points can be added after it.
 */
#include "chart_data/chart_view_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentrel {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The width of a range that the points and bounds leave open or empty.
constexpr double kDefaultWidth = 2.0;

// Inverted ends, so the first finite value passed to widen becomes both low and high.
AxisRange empty_range() {
  return {kInfinity, -kInfinity};
}

void widen(AxisRange& range, double value) {
  // With the range as first argument, a NaN value compares false and leaves the range unchanged.
  range.low = std::min(range.low, value);
  range.high = std::max(range.high, value);
}

// Bounds in use replace the ends even where that cuts points off. An end still infinite counts as
// open: a minimum of 0 and no points give 0..2.
AxisRange settle(AxisRange range, bool use_min, double min, bool use_max, double max) {
  if (use_min) range.low = min;
  if (use_max) range.high = max;
  const bool low_finite = std::isfinite(range.low);
  const bool high_finite = std::isfinite(range.high);
  if (low_finite && high_finite) {
    if (range.low == range.high)
      return {range.low - kDefaultWidth / 2, range.high + kDefaultWidth / 2};
    // A stored bound can lie beyond the data: minimum 0 over points reaching only -5 gives 0 and
    // -5, swapped to -5..0.
    if (range.low > range.high) std::swap(range.low, range.high);
    return range;
  }
  if (low_finite) return {range.low, range.low + kDefaultWidth};
  if (high_finite) return {range.high - kDefaultWidth, range.high};
  return {-kDefaultWidth / 2, kDefaultWidth / 2};
}

}  // namespace

void ViewRangeBuilder::add_point(double x, double y) {
  if (!has_points_) {
    x_ = empty_range();
    y_ = empty_range();
    has_points_ = true;
  }
  widen(x_, x);
  widen(y_, y);
}

ChartViewRange ViewRangeBuilder::finish(const ChartRangeSettings& settings) const {
  AxisRange x = has_points_ ? x_ : empty_range();
  AxisRange y = has_points_ ? y_ : empty_range();
  // The axis range values widen a range only around points: an empty chart keeps the width its
  // stored bounds alone give it.
  if (has_points_) {
    for (double value : settings.x_axis_values) widen(x, value);
    for (double value : settings.y_axis_values) widen(y, value);
  }
  const ChartExtent& e = settings.extent;
  return {settle(x, e.UseXMin, e.XMin, e.UseXMax, e.XMax),
          settle(y, e.UseYMin, e.YMin, e.UseYMax, e.YMax)};
}

ChartViewRange chart_view_range(const ChartRangeSettings& settings,
                                std::span<const std::span<const ChartPoint>> series) {
  ViewRangeBuilder builder;
  for (std::span<const ChartPoint> points : series)
    for (const ChartPoint& p : points) builder.add_point(p.x, p.y);
  return builder.finish(settings);
}

ChartRangeSettings population_chart_range_settings() {
  ChartRangeSettings settings;
  // XMin and YMin keep their default 0, so without points the chart spans 0..100 by 0..2.
  settings.extent.XMax = 100.0;
  settings.extent.UseXMin = true;
  settings.extent.UseXMax = true;
  settings.extent.UseYMin = true;
  settings.x_axis_values = {0.0, 100.0};
  settings.y_axis_values = {0.0};
  return settings;
}

ChartRangeSettings rates_chart_range_settings() {
  ChartRangeSettings settings;
  settings.extent.YMax = 1.0;
  settings.extent.UseXMin = true;
  settings.extent.UseYMin = true;
  settings.extent.UseYMax = true;
  return settings;
}

}  // namespace zentrel

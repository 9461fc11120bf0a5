// The charts of runs of another horizon than 100 years: their year axis ends at the runs' last
// year, so that a line reaches the right edge whatever the horizon.

#include <gtest/gtest.h>
#include <QValueAxis>

#include <vector>

#include "model/year_array.h"
#include "plots/run_curves.h"
#include "tests/support/chart_pixels.h"

namespace zentrel {
namespace {

using testing::LaidOutChart;

// `runs` runs of `years` years from 20, run r dying out in year r + 1.
std::vector<int32_t> dying_runs(int runs, int years) {
  std::vector<int32_t> sizes;
  for (int r = 0; r < runs; ++r)
    for (int y = 1; y <= years; ++y) sizes.push_back(y > r ? 0 : 20);
  return sizes;
}

double last_year_of(const LaidOutChart& chart) {
  const auto axes = chart->axes(Qt::Horizontal);
  EXPECT_EQ(axes.size(), 1);
  const auto* axis = qobject_cast<QValueAxis*>(axes.front());
  EXPECT_NE(axis, nullptr);
  EXPECT_EQ(axis->min(), 0.0);
  return axis->max();
}

TEST(HorizonCharts, TheYearAxisEndsAtTheRunsLastYear) {
  ensure_chart_application();
  for (const int years : {30, MAX_YEARS, 400}) {
    const std::vector<int32_t> sizes = dying_runs(4, years);
    RiskChartInput risk;
    risk.lines.push_back(risk_line("set 1", sizes, years));
    ASSERT_EQ(risk.lines.front().risk.size(), static_cast<std::size_t>(years) + 1);
    EXPECT_EQ(risk.lines.front().risk.back(), 1.0);  // every run died out by its last year
    EXPECT_EQ(last_year_of(LaidOutChart(build_risk_chart(risk))), years);
    const FanChartInput fan = fan_input("set 1", sizes, 20, {}, years);
    EXPECT_EQ(last_year_of(LaidOutChart(build_fan_chart(fan))), years);
  }
}

}  // namespace
}  // namespace zentrel

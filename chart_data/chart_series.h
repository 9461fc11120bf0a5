#pragma once

// The points the charts show and the series they belong to: what the batch hands to any chart.

namespace zentrel {

struct ChartPoint {
  double x;
  double y;
};

// The four line series of the two charts.
enum class Series {
  CurrentRun,    // population chart, trajectory of the current run
  Average,       // population chart, mean trajectory of the batch so far
  Reproduction,  // rates chart, R(N)
  Survival,      // rates chart, S(N)
};

}  // namespace zentrel

#pragma once

// The charts of a batch or a study as pictures: SVG text and PNG bytes, drawn with the window's
// chart library and look on Qt's offscreen platform (chosen here when no platform is set), so
// they need no display. Call from the main thread only. Qt-free, for the command-line tools.

#include <string>
#include <vector>

#include "plots/chart_inputs.h"

namespace zentrel {

struct ChartPicture {
  std::string svg;
  std::string png;  // the file's bytes
};

ChartPicture draw_risk_chart(const RiskChartInput& input);
ChartPicture draw_fan_chart(const FanChartInput& input);
ChartPicture draw_sweep_chart(const SweepChartInput& input);
ChartPicture draw_difference_chart(const DifferenceChartInput& input);
ChartPicture draw_set_risk_chart(const SetRiskChartInput& input);
ChartPicture draw_tornado_chart(const TornadoChartInput& input);
ChartPicture draw_mvp_chart(const MvpChartInput& input);
ChartPicture draw_mvp_kept_chart(const MvpChartInput& input);  // the gene diversity kept
ChartPicture draw_diversity_chart(const DiversityChartInput& input);

// Writes <folder>/<name>.svg and <folder>/<name>.png; throws std::runtime_error naming the file
// that could not be written.
void write_chart_files(const ChartPicture& picture, const std::string& folder,
                       const std::string& name);

// The files write_chart_files makes: <folder>/<name>.svg, then <folder>/<name>.png.
std::vector<std::string> chart_file_paths(const std::string& folder, const std::string& name);

}  // namespace zentrel

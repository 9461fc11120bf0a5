#include "plots/mvp_pictures.h"

#include <filesystem>

#include "batch/scenario_line.h"
#include "plots/chart_pictures.h"
#include "plots/report_page.h"
#include "study/mvp_level.h"

namespace zentrel {

MvpChartInput mvp_chart_input(const MvpResult& result, const MvpPageRequest& page) {
  MvpChartInput input;
  for (const Candidate& candidate : result.candidates) {
    const auto estimate = candidate.estimate();
    const auto interval = candidate.interval();
    if (estimate && interval)
      input.points.push_back(
          {static_cast<double>(candidate.n_ini), *estimate, interval->low, interval->high});
  }
  input.risk_line = page.risk;
  input.risk_goal = page.risk_goal;
  input.level = level_text(goal_alpha(page.risk_goal, page.gene_text.has_value()));
  if (result.mvp) input.answer = *result.mvp;
  ScenarioSettings scenario;
  (void)read_scenario_texts(scenario, page.scenario);  // read when the options were
  input.caption = {std::to_string(page.seed), page.command, scenario_line(scenario)};
  input.horizon.years = scenario.years;
  return input;
}

void make_mvp_pictures(const MvpResult& result, MvpPictureRequest request) {
  const ChartPicture picture = draw_mvp_chart(mvp_chart_input(result, request.page));
  if (request.plots_folder) {
    std::filesystem::create_directories(*request.plots_folder);
    write_chart_files(picture, *request.plots_folder, "mvp");
  }
  if (!request.report) return;
  request.page.chart_svg = picture.svg;
  write_report(*request.report, report_html(mvp_report_page(result, request.page)));
}

}  // namespace zentrel

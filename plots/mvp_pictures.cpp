/*
 * Carries a search's result to its pictures and its page. mvp_chart_input reduces the candidates
 * to points with their labels, and make_mvp_pictures draws from that input once, then uses the
 * same drawing for the files in the folder and for the SVG inside the report. The charts must be
 * drawn before the page is built, because the page takes them as text from its request.
 */
#include "plots/mvp_pictures.h"

#include <filesystem>
#include <optional>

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
  if (page.gene_goal) {
    input.gene_goal = page.gene_goal;
    for (const Candidate& candidate : result.candidates) {
      const auto estimate = candidate.retained_estimate();
      const auto interval = candidate.retained_interval();
      if (estimate && interval)
        input.kept.push_back(
            {static_cast<double>(candidate.n_ini), *estimate, interval->low, interval->high});
    }
  }
  // The level looks at gene_text while the kept points above look at gene_goal, so a caller has to
  // set the two together.
  input.level = level_text(goal_alpha(page.risk_goal, page.gene_text.has_value()));
  if (result.mvp) input.answer = *result.mvp;
  ScenarioSettings scenario;
  (void)read_scenario_texts(scenario, page.scenario);  // read when the options were
  input.caption = {std::to_string(page.seed), page.command, scenario_line(scenario)};
  input.horizon.years = scenario.years;
  return input;
}

void make_mvp_pictures(const MvpResult& result, MvpPictureRequest request) {
  const MvpChartInput input = mvp_chart_input(result, request.page);
  const ChartPicture picture = draw_mvp_chart(input);
  std::optional<ChartPicture> kept;
  if (input.gene_goal) kept = draw_mvp_kept_chart(input);
  if (request.plots_folder) {
    // A folder already there is no error. One that cannot be made throws
    // std::filesystem::filesystem_error, which is a std::runtime_error, as the header promises.
    std::filesystem::create_directories(*request.plots_folder);
    write_chart_files(picture, *request.plots_folder, "mvp");
    if (kept) write_chart_files(*kept, *request.plots_folder, "mvp_kept");
  }
  if (!request.report) return;
  // The request was taken by value, so the drawings are put into this function's own copy and the
  // caller's page stays as it was.
  request.page.chart_svg = picture.svg;
  if (kept) request.page.kept_chart_svg = kept->svg;
  write_report(*request.report, report_html(mvp_report_page(result, request.page)));
}

}  // namespace zentrel

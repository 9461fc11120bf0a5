/*
 * Draws the risk chart and the fan chart from the same yearly sizes, caption and number of years,
 * and writes them as files when a plots folder is given. The drawing does not depend on the
 * folder, because the report embeds the SVG of the same two pictures. Only when a report is asked
 * for is the page put together, from the request's tally, texts and scenario and a model file to
 * rerun the batch with.
 */
#include "plots/batch_pictures.h"

#include <cstdio>
#include <utility>

#include "batch/command_text.h"
#include "batch/parameter_table.h"
#include "batch/scenario_line.h"
#include "model/year_array.h"
#include "plots/chart_pictures.h"
#include "plots/model_text.h"
#include "plots/report_model.h"
#include "plots/report_page.h"
#include "plots/report_words.h"
#include "plots/run_curves.h"
#include "stats/statistics.h"
#include "study/measure_table.h"

namespace zentrel {

namespace {

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// One row for the whole batch. Header and row are filled separately and must keep the same order
// and number of cells: three counts and status cells, four measures and the results file make the
// eight headings.
ReportTable summary_table(const BatchPictureRequest& r) {
  ReportTable table;
  table.caption = "Summary";
  const Horizon horizon{r.scenario.years};
  const auto heading = [&horizon](Measure measure) {
    return at_horizon(describe(measure).heading, horizon);
  };
  table.header = {"status",
                  heading(Measure::kRuns),
                  heading(Measure::kExtinctRuns),
                  heading(Measure::kExtinction),
                  "P(extinction), Wilson 95% interval, low",
                  "P(extinction), Wilson 95% interval, high",
                  heading(Measure::kFinalMean),
                  "results file"};
  std::vector<std::string> row{r.error.value_or("ok"), std::to_string(r.tally.runs),
                               std::to_string(r.tally.extinct_runs)};
  // The divisions by the number of runs stand inside this branch, so they are made only when there
  // is an interval. With 5 extinct runs of 20 the first cell reads 0.2500.
  if (const auto wilson = wilson_interval_95(r.tally.extinct_runs, r.tally.runs)) {
    const double runs = static_cast<double>(r.tally.runs);
    row.push_back(fixed(static_cast<double>(r.tally.extinct_runs) / runs, 4));
    row.push_back(fixed(wilson->low, 4));
    row.push_back(fixed(wilson->high, 4));
    row.push_back(fixed(static_cast<double>(r.tally.final_size_sum) / runs, 2));
  } else {
    // Four empty cells stand in for the measures, so that the results file stays under its own
    // heading.
    row.insert(row.end(), 4, "");
  }
  row.push_back(r.results_file);
  table.rows.push_back(row);
  // The replay line is pushed along with the row, one for one.
  table.replay.push_back("replay: " + replay_command(r.seed, r.texts));
  return table;
}

}  // namespace

std::vector<std::string> batch_chart_names() {
  return {"risk", "fan"};
}

void make_batch_pictures(const BatchPictureRequest& request, const std::vector<int32_t>& sizes) {
  const ChartCaption caption{std::to_string(request.seed), request.command,
                             scenario_line(request.scenario)};
  RiskChartInput risk;
  risk.caption = caption;
  // A span of one over the request's own scenario, which is not copied.
  risk.marks = marked_years(std::span<const ScenarioSettings>(&request.scenario, 1));
  const int years = request.scenario.years;
  // Fewer sizes than one run has years means no complete run to take a risk from. The chart is
  // then drawn without a line, so the folder still gets its files and the report its picture.
  if (sizes.size() >= static_cast<std::size_t>(years))
    risk.lines.push_back(risk_line("this batch", sizes, years));
  const ChartPicture risk_picture = draw_risk_chart(risk);
  const ChartPicture fan_picture =
      draw_fan_chart(fan_input("", sizes, request.n_ini, caption, years));
  if (request.plots_folder) {
    write_chart_files(risk_picture, *request.plots_folder, "risk");
    write_chart_files(fan_picture, *request.plots_folder, "fan");
  }
  // Everything below serves the page alone; the chart files are written by now, so a failure to
  // write the report leaves them in place.
  if (!request.report) return;
  ReportPage page;
  page.title = "Zentrel batch report";
  page.horizon = Horizon{years};
  page.version = request.version;
  page.command = request.command;
  page.seed = std::to_string(request.seed);
  // Each entry of kParameters must carry its index into the texts, since it is dereferenced
  // without a test.
  for (const InputDescription& parameter : kParameters)
    page.parameters.emplace_back(parameter_label(parameter), request.texts[*parameter.parameter]);
  // The rows are a list made for this loop, so each can be moved out of it.
  for (auto& row : scenario_rows(request.scenario))
    page.parameters.push_back(scenario_row_label(std::move(row)));
  // The file name here and the one in the command of the next text must stay the same, or the
  // command would not find the file.
  embed_model(page, acting_model(request.model, acting_scenario_parameters(request.scenario)),
              "batch.zentrel.toml",
              "zentrel-batch --model batch.zentrel.toml reruns this batch, run for run.");
  page.findings.push_back(
      risk_sentence("This batch", request.tally.extinct_runs, request.tally.runs, page.horizon));
  page.tables.push_back(summary_table(request));
  page.charts.push_back({"The cumulative probability of extinction by year.", risk_picture.svg});
  page.charts.push_back({"The population size by year over the runs.", fan_picture.svg});
  write_report(*request.report, report_html(page));
}

}  // namespace zentrel

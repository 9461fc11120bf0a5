// The top of a study's report: the table of the sets' risks, with their comparison with the
// baseline and their criterion when the study has them, the chart of the same risks, and the
// model file that reruns the study.

#include "plots/chart_pictures.h"
#include "plots/compact_svg.h"
#include "plots/report_model.h"
#include "plots/report_words.h"
#include "plots/study_lead_tables.h"
#include "plots/study_pictures.h"

namespace zentrel {

std::pair<std::vector<std::string>, std::vector<std::vector<std::string>>>
StudyPictures::set_inputs() const {
  std::vector<std::string> inputs;
  for (const StudyInput* input : varying_) inputs.push_back("--" + std::string(input->option));
  std::vector<std::vector<std::string>> texts(plan_.sets.size());
  for (std::size_t s = 0; s < texts.size(); ++s)
    for (const StudyInput* input : varying_) texts[s].push_back(set_text(plan_, s, *input));
  return {inputs, texts};
}

void StudyPictures::add_lead(ReportPage& page, const ChartCaption& caption) const {
  const auto [inputs, texts] = set_inputs();
  const Horizon horizon = horizon_of(plan_);
  ReportTable table = set_risk_table(inputs, texts, sets_, horizon);
  if (comparison_) comparison_->add_columns(table);
  if (plan_.criterion.wanted()) add_criterion_columns(table, criteria_);
  page.lead = std::move(table);
  page.lead_chart =
      ReportChart{"The probability of extinction within " + horizon_words(horizon) +
                      " of each set, with its Wilson 95% interval.",
                  compact_svg(draw_set_risk_chart(set_risk_chart(plan_, sets_, caption)).svg)};
  embed_model(
      page,
      report_model(options_.values, options_.scenario, acting_inputs(), std::to_string(plan_.seed)),
      "study.zentrel.toml",
      "the study's inputs as given and its seed; zentrel-study --model study.zentrel.toml "
      "with the command's other options reruns it. Each set's values of the inputs that "
      "vary are in the table of the sets above.");
}

}  // namespace zentrel

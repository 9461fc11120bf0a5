/*
 * Gathers the batches of a study as they end and draws them at the end as chart files and one
 * report page. The constructor derives the varying inputs, the table's headers and the per-set
 * vectors from the plan; batch_finished then adds each record to the tallies, table rows,
 * diversity curves, comparison and criteria. A ranking has to be added before finish, which only
 * reads what has been gathered. Records, set_scenario and years_of_set count sets from 1, while
 * the vectors here and set_text count from 0, hence the conversions by one.
 */
#include "plots/study_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "batch/command_text.h"
#include "batch/parameter_table.h"
#include "batch/scenario_line.h"
#include "model/simulation_state.h"
#include "plots/chart_pictures.h"
#include "plots/compact_svg.h"
#include "plots/diversity_curves.h"
#include "plots/measure_tables.h"
#include "plots/model_text.h"
#include "plots/report_words.h"
#include "plots/run_curves.h"
#include "plots/study_lead_tables.h"
#include "plots/study_sweep.h"
#include "study/measure_columns.h"
#include "study/seeds.h"
#include "study/set_batch.h"
#include "study_output/sensitivity_output.h"
#include "study_output/table_rows.h"

namespace zentrel {

namespace {

std::string option_of(const StudyInput* input) {
  return std::string(input->option);
}

// The years marked on a risk chart: those of any of the sets drawn, in order.
std::string rounded(const std::string& text, int decimals) {
  const auto value = whole_number(text);
  if (!value) return text;
  char out[64];
  std::snprintf(out, sizeof out, "%.*f", decimals, *value);
  return out;
}

}  // namespace

// These are the charts that may come, known from the plan before any batch has run. finish can
// still leave out the tornado when no row has a coefficient, and the sweep when study_sweep
// returns none. The names must match those finish passes to write_chart_files.
std::vector<std::string> study_chart_names(const StudyPlan& plan, bool ranked) {
  std::vector<std::string> names;
  if (ranked) names.push_back("tornado");
  names.insert(names.end(), {"risk", "fan"});
  if (!sweep_axes(plan, varying_inputs(plan)).empty()) names.push_back("sweep");
  if (plan.baseline > 0) names.push_back("difference");
  if (plan_has_loci(plan)) names.push_back("gene_diversity");
  return names;
}

// plan_ is kept as a reference, so the plan must outlive this object.
StudyPictures::StudyPictures(StudyPictureSettings options, const StudyPlan& plan,
                             std::string command, std::string version, int64_t agent_budget)
    : options_(std::move(options)),
      plan_(plan),
      command_(std::move(command)),
      version_(std::move(version)),
      agent_budget_(agent_budget),
      varying_(varying_inputs(plan)),
      diversity_(plan) {
  if (plan.baseline > 0) comparison_.emplace(plan);
  // One slot per set from the start, since batch_finished indexes these vectors by set number
  // without growing them.
  sets_.resize(plan.sets.size());
  criteria_.resize(plan.sets.size());
  // Either every set has an entry or the vector is empty, so scenarios_[s] is valid for any set
  // once it is known not to be empty.
  if (plan.has_scenario())
    for (std::size_t s = 1; s <= plan.sets.size(); ++s)
      scenarios_.push_back(set_scenario(plan, static_cast<int64_t>(s)).settings);
  table_.caption = "Main measures, a row per batch";
  // The headers must stay in the order in which add_report_row pushes its cells: identity, varying
  // inputs, status, runs, extinct runs, risk, the interval's two ends, median time and final mean.
  table_.header = {"set", "replicate", "seed"};
  for (const StudyInput* input : varying_) table_.header.push_back("--" + option_of(input));
  // The interval's ends follow the risk, so their headers need not repeat what it is of.
  const Horizon horizon = horizon_of(plan);
  const auto heading = [&horizon](Measure measure) {
    return column_heading(measure_column(measure), measure_table(), horizon);
  };
  table_.header.push_back(column_heading("status"));
  for (const Measure measure : {Measure::kRuns, Measure::kExtinctRuns, Measure::kExtinction})
    table_.header.push_back(heading(measure));
  table_.header.insert(table_.header.end(),
                       {"Wilson 95% interval, low", "Wilson 95% interval, high",
                        heading(Measure::kMedianTimeToExtinction), heading(Measure::kFinalMean)});
}

// Adds one batch to the opening batch table and to the tables of every measure, which thus cover
// the same batches.
void StudyPictures::add_report_row(const BatchRecord& record) {
  // Counted before the limit is tested, so rows_ ends as the total of all batches, which the note
  // in finish reports, while memory stays bounded by kMostReportRows.
  if (++rows_ > kMostReportRows) return;
  TableRow row = batch_row(record, plan_);
  // The comparisons are not known yet for the sets before the baseline; the opening table has
  // them, set by set.
  if (plan_.baseline > 0) row.resize(row.size() - 3 * kComparisonColumns.size());
  measures_.add(row, batch_identity_fields(plan_),
                plan_.replicates == 1 ? "set " + std::to_string(record.set)
                                      : "set " + std::to_string(record.set) + ", replicate " +
                                            std::to_string(record.replicate));
  std::map<std::string, std::string> field;
  // Looking cells up by column name keeps this table independent of the order of batch_row's
  // columns. A missing value becomes the empty text, which rounded passes through.
  for (const Field& f : row) field[f.name] = f.value.value_or("");
  std::vector<std::string> cells{field["set"], field["replicate"], field["seed"]};
  for (const StudyInput* input : varying_)
    cells.push_back(set_text(plan_, static_cast<std::size_t>(record.set - 1), *input));
  cells.push_back(field["status"]);
  for (const Measure measure : {Measure::kRuns, Measure::kExtinctRuns})
    cells.push_back(field[measure_column(measure)]);
  // Rounded for reading; the table files keep every digit.
  for (const std::string& name :
       {measure_column(Measure::kExtinction), interval_column(Measure::kExtinction, "_low"),
        interval_column(Measure::kExtinction, "_high")})
    cells.push_back(rounded(field[name], 4));
  for (const Measure measure : {Measure::kMedianTimeToExtinction, Measure::kFinalMean})
    cells.push_back(rounded(field[measure_column(measure)], 1));
  table_.rows.push_back(std::move(cells));
  // Pushed together with the row, so that replay[i] is the command for rows[i].
  table_.replay.push_back(replay_command(record.seed, *record.texts, record.scenario_texts));
}

// Called once per batch, so a set with several replicates comes here several times and its tallies
// add up: replicates with 2 of 10 and 3 of 10 runs extinct give 5 of 20.
void StudyPictures::batch_finished(const BatchRecord& record) {
  SetTally& set = sets_[static_cast<std::size_t>(record.set - 1)];
  set.runs += record.measures.runs;
  set.extinct += record.measures.extinction.count;
  // A batch without runs leaves the value of an earlier replicate in place.
  if (record.measures.runs > 0) set.n_ini = record.result.n_ini;
  // Sizes of single runs are the bulky part, so only the first kMostLines sets keep them; finish
  // gets those of a charted set by running it again when charted.rerun says so.
  if (static_cast<std::size_t>(record.set) <= kMostLines)
    set.growth.append(set.sizes, record.result.sizes);
  add_report_row(record);
  diversity_.add(record.set, record.result.scenario_tally.genetic_years);
  if (comparison_) comparison_->batch_finished(record);
  if (const auto& criterion = record.scenario.criterion) {
    std::optional<CriterionMeasures>& pooled = criteria_[static_cast<std::size_t>(record.set - 1)];
    // The first replicate's measures are taken as they are; each later one is pooled into what is
    // there. A set whose records carry no criterion stays empty.
    pooled = pooled ? pooled_criterion(*pooled, *criterion) : *criterion;
  }
}

// Builds the wording for sentences, with options spelled as on the command line. The parenthesis
// is opened by the first varying input, so it is closed only when there is one.
std::string StudyPictures::set_subject(std::size_t set) const {
  std::string subject = "Set " + std::to_string(set + 1);
  for (std::size_t v = 0; v < varying_.size(); ++v)
    subject += (v == 0 ? " (--" : ", --") + option_of(varying_[v]) + " " +
               set_text(plan_, set, *varying_[v]);
  return varying_.empty() ? subject : subject + ")";
}

// The shorter form for legends: set index 1 with an input smax gives "set 2: smax " and the value
// as legend_value writes it. With no varying input just "set 2" is left.
std::string StudyPictures::set_label(std::size_t set) const {
  std::string label = "set " + std::to_string(set + 1);
  for (std::size_t v = 0; v < varying_.size(); ++v)
    label += (v == 0 ? ": " : ", ") + option_of(varying_[v]) + " " +
             legend_value(set_text(plan_, set, *varying_[v]));
  return label;
}

void StudyPictures::add_ranking(const std::vector<SensitivityRow>& rows,
                                const std::vector<MeasureTies>& ties) {
  // Rows without a coefficient have no bar to draw, but they still reach the table below through
  // the full `rows`.
  for (const SensitivityRow& row : rows)
    if (row.prcc) ranking_.push_back({row.parameter, row.measure, *row.prcc});
  ranking_table_ = ranking_table(rows, ties);
  // Each note starts with a space because finish appends the text straight to the chart's
  // sentence.
  for (const MeasureTies& measure : ties)
    if (const std::optional<std::string> note = tie_note(measure))
      ranking_note_ += " Note: " + *note + ".";
}

// Marks the parameters over all sets first and collects them in a second pass over kScenario. That
// gives each parameter once, in the table's order, whichever set it acts in.
std::vector<const InputDescription*> StudyPictures::acting_inputs() const {
  std::vector<bool> acting(kScenarioParameterCount, false);
  for (const ScenarioSettings& settings : scenarios_)
    for (const InputDescription* parameter : acting_scenario_parameters(settings))
      acting[scenario_index(*parameter)] = true;
  std::vector<const InputDescription*> inputs;
  for (const InputDescription& description : kScenario)
    if (acting[scenario_index(description)]) inputs.push_back(&description);
  return inputs;
}

std::vector<std::pair<std::string, std::string>> StudyPictures::scenario_rows() const {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const InputDescription* acting : acting_inputs()) {
    const InputDescription& description = *acting;
    const std::size_t index = scenario_index(description);
    // As the nine: the option's text as given (a list, a range); else the sets' common text.
    std::string text = options_.scenario[index];
    // A text equal to the default says nothing about where a value came from, as the sets may hold
    // another one. The sets are then compared: one common text is shown as it is, and the first
    // that differs from set 1's turns the row into "varies".
    if (text == description.default_text) {
      const StudyInput& input = *find_study_input(description.option);
      text = set_text(plan_, 0, input);
      for (std::size_t s = 1; s < plan_.sets.size(); ++s)
        if (set_text(plan_, s, input) != text) {
          text = "varies";
          break;
        }
    }
    rows.emplace_back(std::string(description.option), std::move(text));
  }
  return rows;
}

// Draws every picture first, then writes the chart files, then builds the page, so both outputs
// show the same drawings. Either output may be missing; the drawing is done regardless.
void StudyPictures::finish() {
  // The sweep and the tornado show every set; the risk and fan charts theirs.
  const std::string seed = std::to_string(plan_.seed);
  const ChartCaption caption{seed, command_, scenario_line(scenarios_)};
  RiskChartInput risk;
  const ChartedSets charted = choose_charted_sets(sets_, kMostLines);
  // Only the scenarios of the sets drawn go into the risk chart's caption and marked years, unlike
  // the common caption, which covers all sets.
  std::vector<ScenarioSettings> drawn;
  if (!scenarios_.empty())
    for (const ChartedSet& line : charted.risk_lines) drawn.push_back(scenarios_[line.set]);
  risk.caption = {seed, command_, scenario_line(drawn)};
  risk.marks = marked_years(drawn);
  const std::optional<std::size_t> middle = charted.middle;
  // Completes the parenthesis opened in the label below, so a line reads "(", its `which`, then
  // "final risk of 12 sets)".
  const std::string of = " final risk of " + std::to_string(sets_.size()) + " sets)";
  std::vector<int32_t> middle_sizes;
  for (const ChartedSet& line : charted.risk_lines) {
    std::vector<int32_t> sizes =
        charted.rerun ? rerun_set_sizes(plan_, line.set, agent_budget_) : sets_[line.set].sizes;
    const std::string label =
        line.which.empty() ? set_label(line.set) : set_label(line.set) + " (" + line.which + of;
    // The line is built before the sizes are moved out below; the other order would draw the
    // middle set from an emptied vector.
    risk.lines.push_back(
        risk_line(label, sizes, plan_.years_of_set(static_cast<int64_t>(line.set) + 1)));
    // Saves a second rerun for the fan chart, which gets its sizes only from here and so needs the
    // middle set to be among the risk lines.
    if (line.set == *middle) middle_sizes = std::move(sizes);
  }
  std::string subject;
  if (middle)
    subject = sets_.size() == 1 ? set_label(*middle) : set_label(*middle) + " (middle final risk)";
  const ChartPicture risk_picture = draw_risk_chart(risk);
  ChartCaption fan_caption{seed, command_};
  if (middle && !scenarios_.empty()) fan_caption.scenario = scenario_line(scenarios_[*middle]);
  // Without a middle set the fan chart is still drawn, with no subject, no sizes, an initial size
  // of 0 and MAX_YEARS as its span.
  const int middle_years =
      middle ? plan_.years_of_set(static_cast<int64_t>(*middle) + 1) : MAX_YEARS;
  const ChartPicture fan_picture = draw_fan_chart(fan_input(
      subject, middle_sizes, middle ? sets_[*middle].n_ini : 0, fan_caption, middle_years));
  std::optional<ChartPicture> sweep_picture;
  if (const auto sweep = study_sweep(plan_, sets_, caption, kMostLines))
    sweep_picture = draw_sweep_chart(*sweep);

  std::optional<ChartPicture> difference_picture;
  if (comparison_) difference_picture = draw_difference_chart(comparison_->chart(caption));

  std::optional<ChartPicture> diversity_picture;
  if (plan_has_loci(plan_))
    diversity_picture = draw_diversity_chart(
        diversity_.chart(caption, kMostLines, [this](std::size_t set) { return set_label(set); }));

  std::optional<ChartPicture> tornado_picture;
  if (!ranking_.empty()) tornado_picture = draw_tornado_chart({ranking_, caption});

  if (options_.plots) {
    if (tornado_picture) write_chart_files(*tornado_picture, *options_.plots, "tornado");
    write_chart_files(risk_picture, *options_.plots, "risk");
    write_chart_files(fan_picture, *options_.plots, "fan");
    if (sweep_picture) write_chart_files(*sweep_picture, *options_.plots, "sweep");
    if (difference_picture) write_chart_files(*difference_picture, *options_.plots, "difference");
    if (diversity_picture) write_chart_files(*diversity_picture, *options_.plots, "gene_diversity");
  }
  if (!options_.report) return;
  const Horizon horizon = horizon_of(plan_);
  ReportPage page;
  page.horizon = horizon;
  page.title = "Zentrel study report";
  page.version = version_;
  page.command = command_;
  page.seed = std::to_string(plan_.seed);
  for (const InputDescription& parameter : kParameters)
    page.parameters.emplace_back(parameter_label(parameter), options_.values[*parameter.parameter]);
  for (auto& row : scenario_rows()) page.parameters.push_back(scenario_row_label(std::move(row)));
  if (options_.design) page.parameters.emplace_back("design", *options_.design);
  page.parameters.emplace_back("replicates", std::to_string(plan_.replicates));
  // The note has to be set before table_ is copied into the page below. With 1500 batches it reads
  // "The first 1000 of 1500 rows".
  if (rows_ > kMostReportRows)
    table_.note = "The first " + std::to_string(kMostReportRows) + " of " + std::to_string(rows_) +
                  " rows; every row is in the table file (--csv).";
  // The sentences share the table's limit, though here it counts sets and not batches.
  for (std::size_t set = 0; set < sets_.size() && set < kMostReportRows; ++set)
    page.findings.push_back(
        risk_sentence(set_subject(set), sets_[set].extinct, sets_[set].runs, horizon));
  add_lead(page, caption);
  page.ranking = ranking_table_;
  page.fold = sets_.size() > kMostUnfoldedSets;
  page.answer_first = true;
  // A hypercube's ranking drawn first, beside its table.
  if (tornado_picture)
    page.charts.push_back(
        {"The partial rank correlation of each varied parameter with each measure." + ranking_note_,
         tornado_picture->svg});
  // The order of the pushes from here on is the order of the page's lists.
  page.tables.push_back(table_);
  for (ReportTable& table : measures_.tables(rows_, horizon))
    page.tables.push_back(std::move(table));
  if (difference_picture)
    page.charts.push_back({"The difference in the probability of extinction after " +
                               last_year_words(horizon) +
                               " of each set from the baseline's, with its 95% interval.",
                           difference_picture->svg});
  page.charts.push_back({"The cumulative probability of extinction by year.", risk_picture.svg});
  page.charts.push_back({"The population size by year over the runs of " +
                             (subject.empty() ? std::string("no set") : subject) + ".",
                         fan_picture.svg});
  if (diversity_picture)
    page.charts.push_back(
        {"The mean gene diversity by year over each set's runs alive that year: "
         "the chance that two genes drawn at a locus differ.",
         diversity_picture->svg});
  if (sweep_picture)
    page.charts.push_back(
        {"The probability of extinction after " + last_year_words(horizon) + " of each set.",
         sweep_picture->svg, true});
  // Runs after the last chart is added so that none is missed. The files in the charts' folder
  // were written from the pictures before this step, and add_lead compacts its own chart.
  for (ReportChart& chart : page.charts) chart.svg = compact_svg(chart.svg);
  write_report(*options_.report, report_html(page));
}

}  // namespace zentrel

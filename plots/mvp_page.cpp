/*
 * Puts a finished search into words and tables: nothing is simulated here, the figures are read
 * from the MvpResult and the settings from the MvpPageRequest. mvp_report_page fills the page from
 * top to bottom and calls mvp_findings for the sentences and candidate_table for the rows. Both
 * take the horizon from the scenario's texts and the confidence level from the goals, so that the
 * sentences and the columns agree. Whether gene_text is set decides the wording, the extra columns
 * and the level throughout.
 */
#include "plots/mvp_page.h"

#include <cstdio>

#include "batch/command_text.h"
#include "batch/parameter_table.h"
#include "batch/scenario_line.h"
#include "plots/model_text.h"
#include "plots/report_model.h"
#include "plots/report_words.h"
#include "study/mvp_bound_text.h"
#include "study/mvp_level.h"
#include "study_output/mvp_report_words.h"

namespace zentrel {

namespace {

// A share such as 0.05 becomes "0.0500", so the cells of a column line up.
std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// An end of a candidate's interval to 4 decimals, or more where those would show it on or past
// the risk it lies beside.
std::string end_text(const Interval& interval, BoundEnd end, double risk, NumberStyle style) {
  // The end is passed on with its value because the two ends lie beside the risk from different
  // sides: a high of 4.98% against a risk of 5% would read 5.0% at one decimal, and so needs more.
  return bound_text(end == BoundEnd::kLow ? interval.low : interval.high, end, risk, style);
}

// The search's horizon: every candidate's runs last the scenario's years.
Horizon search_horizon(const MvpPageRequest& request) {
  ScenarioSettings scenario;
  (void)read_scenario_texts(scenario, request.scenario);  // read when the options were
  return Horizon{scenario.years};
}

// "95%", or "97.5%" with both goals: the level of each goal's sequence.
std::string page_level(const MvpPageRequest& request) {
  // Two goals share the 5% chance of error, 2.5% each, which gives 97.5%; one goal alone has it
  // whole, which gives 95%.
  return level_text(goal_alpha(request.risk_goal, request.gene_text.has_value()));
}

// The candidate's runs and risk in words, with its confidence sequence in percent.
std::string risk_words(const std::string& subject, const Candidate& c, double risk,
                       const Horizon& horizon, const std::string& level) {
  // The interval stands for the estimate too: a candidate without one returns here, before the
  // estimate is dereferenced below.
  const auto interval = c.interval();
  if (!interval) return subject + ": no run completed.";
  const NumberStyle style{NumberStyle::Kind::kPercent, 1};
  return subject + ": " + std::to_string(c.extinct_runs) + " of " + counted(c.runs, "run") +
         " died out within " + horizon_words(horizon) + ": a risk of " + percent(*c.estimate()) +
         " (" + level + " confidence sequence " + end_text(*interval, BoundEnd::kLow, risk, style) +
         " to " + end_text(*interval, BoundEnd::kHigh, risk, style) + ").";
}

// The candidate's mean share of gene diversity kept, an extinct run keeping none, with its
// confidence sequence.
std::string kept_words(const std::string& subject, const Candidate& c, const std::string& level) {
  // The share is given as a plain fraction to four decimals, not in percent as the risk is, since
  // its goal is quoted as typed.
  const auto interval = c.retained_interval();
  if (!interval) return subject + ": no run completed.";
  return subject + ": the runs kept " + fixed(*c.retained_estimate()) +
         " of their gene diversity in the mean (" + level + " confidence sequence " +
         fixed(interval->low) + " to " + fixed(interval->high) + ").";
}

// With gene diversity the verdict is on every goal together, and says so.
const char* verdict_words(Verdict verdict, const MvpPageRequest& request) {
  if (request.gene_text) return candidate_verdict_words(verdict, request.risk_goal);
  // Without a gene diversity goal the risk is the one thing judged. Undecided leaves the switch
  // for the return after it, so every path returns a text.
  switch (verdict) {
    case Verdict::Meets:
      return "meets the risk";
    case Verdict::Fails:
      return "fails the risk";
    case Verdict::Undecided:
      break;
  }
  return "undecided";
}

// The table's interval ends start from the same four decimals that fixed() gives the estimate
// beside them; the sentences use percent with one decimal instead.
constexpr NumberStyle kDecimals{NumberStyle::Kind::kFixed, 4};

// The cells of a row must follow the order of the header: eight columns, or eleven with a gene
// diversity goal, whose three are appended to both under the same condition. A replay entry goes
// with each row by position.
ReportTable candidate_table(const MvpResult& result, const MvpPageRequest& request) {
  ReportTable table;
  const std::string level = page_level(request);
  table.caption = "Candidates tested, by N_INI";
  table.header = {"N_INI",
                  "verdict",
                  "runs",
                  "runs that died out",
                  "P(extinction within " + horizon_words(search_horizon(request)) + ")",
                  "P(extinction), " + level + " confidence sequence, low",
                  "P(extinction), " + level + " confidence sequence, high",
                  "blocks"};
  if (request.gene_text) {
    table.header.push_back("gene diversity kept, mean over all runs");
    table.header.push_back("kept, " + level + " confidence sequence, low");
    table.header.push_back("kept, " + level + " confidence sequence, high");
  }
  for (const Candidate& c : result.candidates) {
    const auto estimate = c.estimate();
    const auto interval = c.interval();
    // Estimates and interval ends that do not exist become empty cells, so a candidate without
    // completed runs still has a row of full width.
    table.rows.push_back(
        {std::to_string(c.n_ini), verdict_words(c.verdict, request), std::to_string(c.runs),
         std::to_string(c.extinct_runs), estimate ? fixed(*estimate) : "",
         interval ? end_text(*interval, BoundEnd::kLow, request.risk, kDecimals) : "",
         interval ? end_text(*interval, BoundEnd::kHigh, request.risk, kDecimals) : "",
         std::to_string(c.block_seeds.size())});
    if (request.gene_text) {
      const auto kept = c.retained_interval();
      // This refers to the row just added, and holds only until the next one is pushed to
      // table.rows.
      std::vector<std::string>& row = table.rows.back();
      row.push_back(kept ? fixed(*c.retained_estimate()) : "");
      row.push_back(kept ? fixed(kept->low) : "");
      row.push_back(kept ? fixed(kept->high) : "");
    }
    // A candidate without blocks has nothing to replay, but still takes an empty entry: skipping
    // it would put each later command under the wrong candidate.
    if (c.block_seeds.empty()) {
      table.replay.emplace_back();
      continue;
    }
    // The texts are copied for each candidate because N_INI is overwritten with the candidate's
    // own size; the request keeps what was given.
    ParameterTexts texts = request.texts;
    texts[Parameter::N_INI] = std::to_string(c.n_ini);
    table.replay.push_back("first block: " +
                           replay_command(c.block_seeds.front(), texts, &request.scenario));
  }
  // std::stoll throws on a text that does not start with a number, so N_SIM's text has to be
  // checked before a page is asked for.
  table.note = "Each block of a candidate is a batch of " +
               counted(std::stoll(request.texts[Parameter::N_SIM]), "run") +
               " with a seed of its own; the line under a candidate replays its first block.";
  return table;
}

}  // namespace

std::vector<std::string> mvp_findings(const MvpResult& result, const MvpPageRequest& request) {
  std::vector<std::string> findings;
  const Horizon horizon = search_horizon(request);
  const std::string accepted = "at most " + request.risk_text;
  // Null covers both no answer and an answer that is not among the candidates. The branches below
  // test this pointer alone, and it is what makes their use of *result.mvp valid. It points into
  // result, so it lives no longer than that does.
  const Candidate* answer = result.mvp ? result.find(*result.mvp) : nullptr;
  if (request.gene_text) {
    std::string goal = "an expected share of gene diversity kept of at least " +
                       *request.gene_text +
                       " (the mean over all runs, an extinct run keeping none)";
    // The risk joins the sentence only when it is a goal; with gene diversity alone it is still
    // reported at the answer below, as a finding and not as a condition.
    if (request.risk_goal) goal += " and an extinction risk " + accepted;
    const std::string level = page_level(request);
    findings.push_back(
        answer == nullptr
            ? "No N_INI from 1 to " + std::to_string(request.max_n) +
                  " was found to meet the goal within " + horizon_words(horizon) + ": " + goal + "."
            : "The minimum viable population is N_INI = " + std::to_string(*result.mvp) +
                  ": the smallest initial size found to meet, "
                  "within " +
                  horizon_words(horizon) + ", " + goal + ".");
    if (answer != nullptr) {
      findings.push_back(kept_words("At N_INI " + std::to_string(answer->n_ini), *answer, level));
      findings.push_back(risk_words("At N_INI " + std::to_string(answer->n_ini), *answer,
                                    request.risk, horizon, level));
      // The neighbour below is reported only when the search tested it: an answer of 100 is set
      // beside 99 if 99 is a candidate, and otherwise the sentence is left out.
      if (const Candidate* below = result.find(*result.mvp - 1))
        findings.push_back(
            kept_words("Just below, at N_INI " + std::to_string(below->n_ini), *below, level));
    }
    // The 5% is the sum of the two goals' chances of error, 2.5% and 2.5%, and holds whether or
    // not the two verdicts depend on each other.
    if (request.risk_goal)
      findings.push_back("Each goal's verdict is taken on a " + level +
                         " confidence sequence, so that the verdict on both together is wrong "
                         "with probability at most 5%.");
  } else if (answer == nullptr) {
    findings.push_back("No N_INI from 1 to " + std::to_string(request.max_n) +
                       " was found to keep the extinction risk within " + horizon_words(horizon) +
                       " " + accepted + ".");
  } else {
    // The level can be written out as 95% in this branch because it is reached only without a gene
    // diversity goal, when the risk has the whole 5% to itself.
    findings.push_back("The minimum viable population is N_INI = " + std::to_string(*result.mvp) +
                       ": the smallest initial size found whose extinction risk within " +
                       horizon_words(horizon) + " is " + accepted +
                       " (its 95% confidence sequence lies wholly below " + request.risk_text +
                       ").");
    findings.push_back(risk_words("At N_INI " + std::to_string(answer->n_ini), *answer,
                                  request.risk, horizon, "95%"));
    if (const Candidate* below = result.find(*result.mvp - 1))
      findings.push_back(risk_words("Just below, at N_INI " + std::to_string(below->n_ini), *below,
                                    request.risk, horizon, "95%"));
  }
  // The sizes are joined with commas and the grammar follows their number: 130 and 150 give "N_INI
  // values 130, 150 fail it.", and 130 alone gives "N_INI 130 fails it."
  if (!result.rising_again.empty()) {
    std::string list;
    for (const int32_t n : result.rising_again)
      list += (list.empty() ? "" : ", ") + std::to_string(n);
    findings.push_back(std::string(request.gene_text ? "A goal fails again above the answer: "
                                                     : "The risk rises again above the answer: ") +
                       std::string(result.rising_again.size() == 1 ? "N_INI " : "N_INI values ") +
                       list + (result.rising_again.size() == 1 ? " fails it." : " fail it."));
  }
  // An error does not replace the findings: what the completed blocks showed stays, and the error
  // comes last.
  if (result.error) findings.push_back("A block ended with an error: " + *result.error + ".");
  return findings;
}

ReportPage mvp_report_page(const MvpResult& result, const MvpPageRequest& request) {
  ReportPage page;
  page.title = "Zentrel minimum viable population";
  page.horizon = search_horizon(request);
  page.version = request.version;
  page.command = request.command;
  page.seed = std::to_string(request.seed);
  // The rows keep the order of kParameters. N_INI's text is replaced by the range searched, as no
  // single value was given to the runs.
  for (const InputDescription& parameter : kParameters) {
    if (parameter.parameter == Parameter::N_INI) {
      page.parameters.emplace_back(parameter_label(parameter),
                                   "searched from 1 to " + std::to_string(request.max_n));
      continue;
    }
    std::string label = parameter_label(parameter);
    if (parameter.parameter == Parameter::N_SIM) label += ", runs per block";
    page.parameters.emplace_back(label, request.texts[*parameter.parameter]);
  }
  ScenarioSettings scenario;
  (void)read_scenario_texts(scenario, request.scenario);  // read when the options were
  // The scenario's rows come from the settings as read, not from the typed texts, and follow the
  // model's parameters.
  for (auto& row : scenario_rows(scenario))
    page.parameters.push_back(scenario_row_label(std::move(row)));
  if (request.risk_goal)
    page.parameters.emplace_back("accepted extinction risk (--risk)", request.risk_text);
  if (request.gene_text)
    page.parameters.emplace_back("share of gene diversity to keep (--gene-diversity)",
                                 *request.gene_text);
  page.parameters.emplace_back("most runs of one candidate (--max-runs)",
                               std::to_string(request.max_runs));
  // Scenario parameters whose force does not act go into the file at their default texts. N_INI
  // goes in as request.texts holds it, not as the answer, which is why the note says that it is
  // not read.
  embed_model(page,
              report_model(request.texts, request.scenario, acting_scenario_parameters(scenario),
                           std::to_string(request.seed)),
              "mvp.zentrel.toml",
              "the search's inputs as given and its seed; zentrel-study mvp --model "
              "mvp.zentrel.toml with the command's other options reruns it (N_INI is searched, "
              "not read).");
  page.findings = mvp_findings(result, request);
  page.tables.push_back(candidate_table(result, request));
  // An empty SVG leaves the chart out and the rest of the page whole. The caption names the
  // accepted risk only when it is a goal, as the chart draws its line only then.
  if (!request.chart_svg.empty())
    page.charts.push_back(
        {"The extinction risk of every candidate against N_INI (logarithmic "
         "scale), with its " +
             page_level(request) + " confidence sequence" +
             (request.risk_goal ? ", the accepted risk and the answer." : " and the answer."),
         request.chart_svg});
  // This caption can name the goal without a test, since make_mvp_pictures fills the SVG only when
  // there is a goal on gene diversity.
  if (!request.kept_chart_svg.empty())
    page.charts.push_back(
        {"The share of gene diversity every candidate kept, in the mean over all "
         "its runs, against N_INI (logarithmic scale), with its " +
             page_level(request) + " confidence sequence, the goal and the answer.",
         request.kept_chart_svg});
  return page;
}

}  // namespace zentrel

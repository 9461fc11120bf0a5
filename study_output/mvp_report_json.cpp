/*
 * Builds the JSON form of a search's result as one object, written in a single pass, each key
 * followed directly by its value. The answer and the candidate just below it are looked up in the
 * result, and the same helper writes a candidate whether it stands under "below" or in the
 * candidates array. Keys on gene diversity appear only when the context has that goal, while
 * figures without a value are written as null. The level in the sequence keys and the error behind
 * each goal's verdict both come from context_alpha, so they follow the same choice of goals.
 */
#include "study_output/mvp_report.h"

#include <string>

#include "study/measure_columns.h"
#include "study/mvp_level.h"
#include "study_output/batch_summary_criterion.h"
#include "study_output/mvp_report_words.h"
#include "text/json_text.h"
#include "text/json_writer.h"

namespace zentrel {

namespace {

// An absent figure stays absent, for number_or_null to write as null.
std::optional<std::string> number_text(const std::optional<double>& value) {
  if (!value) return std::nullopt;
  return json_number(*value);
}

// Writes exactly one value, an object or null, so the key the caller has just written never stands
// alone.
void write_interval(JsonWriter& json, const std::optional<Interval>& interval) {
  if (!interval) {
    json.null();
    return;
  }
  json.begin_object();
  json.key("low");
  json.number(json_number(interval->low));
  json.key("high");
  json.number(json_number(interval->high));
  json.end_object();
}

// "confidence_sequence_95", or "confidence_sequence_975" with both goals: the key names the level
// its sequence is at.
std::string sequence_key(const std::string& stem, const MvpReportContext& context) {
  // The level depends on the context's goals alone, so every sequence key of one report has the
  // same ending.
  return stem + "_" + level_key(context_alpha(context));
}

// A null `candidate` means there is no answer to describe: both keys are still written, with null,
// so the report keeps its keys whether or not an MVP was found.
void write_retained(JsonWriter& json, const Candidate* candidate, const MvpReportContext& context) {
  json.key("retained_estimate");
  json.number_or_null(candidate ? number_text(candidate->retained_estimate()) : std::nullopt);
  json.key(sequence_key("retained_sequence", context));
  write_interval(json, candidate ? candidate->retained_interval() : std::nullopt);
}

// Each goal's own verdict beside the candidate's on them all: the risk's only where it is a goal.
void write_goal_verdicts(JsonWriter& json, const Candidate& c, const MvpReportContext& context) {
  const double alpha = context_alpha(context);
  if (context.risk_goal) {
    json.key("risk_verdict");
    // Worked out again from the candidate's counts, since its stored verdict is on all goals
    // together and can't be split.
    json.string(verdict_text(sequential_verdict(c.extinct_runs, c.runs, context.risk, alpha)));
  }
  json.key("retained_verdict");
  // Needs context.gene_goal to hold a value; write_candidate calls this only after checking it.
  json.string(verdict_text(retained_verdict(c.retained_sum, c.runs, *context.gene_goal, alpha)));
}

void write_candidate(JsonWriter& json, const Candidate& c, const MvpReportContext& context) {
  json.begin_object();
  json.key("n_ini");
  json.number(std::to_string(c.n_ini));
  json.key(measure_column(Measure::kRuns));
  json.number(std::to_string(c.runs));
  json.key(measure_column(Measure::kExtinctRuns));
  json.number(std::to_string(c.extinct_runs));
  json.key("estimate");
  json.number_or_null(number_text(c.estimate()));
  json.key(sequence_key("confidence_sequence", context));
  write_interval(json, c.interval());
  if (context.gene_goal) write_retained(json, &c, context);
  json.key("verdict");
  json.string(verdict_text(c.verdict));
  if (context.gene_goal) write_goal_verdicts(json, c, context);
  json.key("seed");
  // front() needs at least one element: a candidate without blocks gets a null seed here and an
  // empty block_seeds array after it.
  if (c.block_seeds.empty())
    json.null();
  else
    json.number(std::to_string(c.block_seeds.front()));
  json.key("block_seeds");
  json.begin_array();
  for (const auto seed : c.block_seeds) json.number(std::to_string(seed));
  json.end_array();
  // Without a criterion the key is left out altogether, unlike the figures above, which become
  // null.
  if (c.criterion) {
    json.key("criterion");
    write_criterion_object(json, *c.criterion);
  }
  json.end_object();
}

}  // namespace

std::string mvp_report_json(const MvpResult& result, const MvpReportContext& context) {
  const Candidate* answer = result.mvp ? result.find(*result.mvp) : nullptr;
  // For an MVP of 50 this looks for candidate 49; "below" is null when there is none, or no MVP at
  // all.
  const Candidate* below = result.mvp ? result.find(*result.mvp - 1) : nullptr;
  JsonWriter json;
  json.begin_object();
  json.key("mvp");
  if (result.mvp)
    json.number(std::to_string(*result.mvp));
  else
    json.null();
  json.key("risk");
  json.number(json_number(context.risk));
  json.key("estimate");
  json.number_or_null(answer ? number_text(answer->estimate()) : std::nullopt);
  json.key(sequence_key("confidence_sequence", context));
  write_interval(json, answer ? answer->interval() : std::nullopt);
  // The goal is dereferenced only inside this check, and a report on the risk alone has none of
  // these keys.
  if (context.gene_goal) {
    json.key("gene_diversity_goal");
    json.number(json_number(*context.gene_goal));
    json.key("risk_goal");
    json.boolean(context.risk_goal);
    if (context.risk_goal) {
      // Each goal at half the error: the verdict on both together keeps the search's.
      json.key("joint_error");
      json.number(json_number(kMvpAlpha));
    }
    write_retained(json, answer, context);
  }
  // The sum over all candidates, not the answer's own runs, although it stands among the answer's
  // figures.
  json.key(measure_column(Measure::kRuns));
  json.number(std::to_string(total_runs(result)));
  json.key("seed");
  json.number(std::to_string(context.seed));
  json.key("block_runs");
  json.number(std::to_string(context.block_runs));
  json.key("below");
  if (below)
    write_candidate(json, *below, context);
  else
    json.null();
  json.key("rising_again");
  json.begin_array();
  for (const int32_t n : result.rising_again) json.number(std::to_string(n));
  json.end_array();
  json.key("candidates");
  json.begin_array(JsonWriter::Layout::kLines);
  for (const Candidate& candidate : result.candidates) write_candidate(json, candidate, context);
  json.end_array();
  json.end_object();
  return json.text() + "\n";
}

}  // namespace zentrel

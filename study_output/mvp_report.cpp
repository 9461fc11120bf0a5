#include "study_output/mvp_report.h"

#include <cstdio>

#include "study/horizon_words.h"
#include "study/measure_columns.h"
#include "study/mvp_bound_text.h"
#include "study_output/batch_summary_criterion.h"
#include "text/count_text.h"
#include "text/json_text.h"
#include "text/json_writer.h"

namespace zentrel {

namespace {

const char* verdict_text(Verdict verdict) {
  switch (verdict) {
    case Verdict::Meets:
      return "meets";
    case Verdict::Fails:
      return "fails";
    case Verdict::Undecided:
      break;
  }
  return "undecided";
}

std::optional<std::string> number_text(const std::optional<double>& value) {
  if (!value) return std::nullopt;
  return json_number(*value);
}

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

int64_t total_runs(const MvpResult& result) {
  int64_t runs = 0;
  for (const Candidate& candidate : result.candidates) runs += candidate.runs;
  return runs;
}

// An end of a candidate's interval to 4 significant digits, or more where those would show it on
// or past the risk it lies beside.
std::string end_text(const std::optional<Interval>& interval, BoundEnd end, double risk) {
  if (!interval) return "0";
  return bound_text(end == BoundEnd::kLow ? interval->low : interval->high, end, risk, {});
}

std::string describe(const Candidate& candidate, const MvpReportContext& context) {
  const double risk = context.risk;
  char line[320];
  const auto interval = candidate.interval();
  std::snprintf(line, sizeof line,
                "  N_INI %d: estimate %.4g, 95%% confidence sequence %s to %s, %lld runs (%s)\n",
                candidate.n_ini, candidate.estimate().value_or(0),
                end_text(interval, BoundEnd::kLow, risk).c_str(),
                end_text(interval, BoundEnd::kHigh, risk).c_str(),
                static_cast<long long>(candidate.runs), verdict_text(candidate.verdict));
  std::string text = line;
  if (context.gene_goal) {
    const auto kept = candidate.retained_interval().value_or(Interval{0, 0});
    std::snprintf(line, sizeof line,
                  "    gene diversity kept: estimate %.4g, 95%% confidence sequence %.4g to %.4g\n",
                  candidate.retained_estimate().value_or(0), kept.low, kept.high);
    text += line;
  }
  if (!candidate.criterion) return text;
  return text + ("    criterion " + criterion_words(*candidate.criterion) + "\n");
}

// The goals in words, as the headline gives them.
std::string goal_words(const MvpReportContext& context) {
  char words[160];
  if (!context.gene_goal) {
    std::snprintf(words, sizeof words, "the extinction risk at most %g", context.risk);
    return words;
  }
  std::snprintf(words, sizeof words, "an expected share of gene diversity of at least %g",
                *context.gene_goal);
  std::string text = words;
  if (!context.risk_goal) return text;
  std::snprintf(words, sizeof words, " and the extinction risk at most %g", context.risk);
  return text + words;
}

void write_retained(JsonWriter& json, const Candidate* candidate) {
  json.key("retained_estimate");
  json.number_or_null(candidate ? number_text(candidate->retained_estimate()) : std::nullopt);
  json.key("retained_sequence_95");
  write_interval(json, candidate ? candidate->retained_interval() : std::nullopt);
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
  json.key("confidence_sequence_95");
  write_interval(json, c.interval());
  if (context.gene_goal) write_retained(json, &c);
  json.key("verdict");
  json.string(verdict_text(c.verdict));
  json.key("seed");
  if (c.block_seeds.empty())
    json.null();
  else
    json.number(std::to_string(c.block_seeds.front()));
  json.key("block_seeds");
  json.begin_array();
  for (const auto seed : c.block_seeds) json.number(std::to_string(seed));
  json.end_array();
  if (c.criterion) {
    json.key("criterion");
    write_criterion_object(json, *c.criterion);
  }
  json.end_object();
}

}  // namespace

std::string mvp_report_text(const MvpResult& result, const MvpReportContext& context) {
  char line[512];
  std::string text;
  const Candidate* answer = result.mvp ? result.find(*result.mvp) : nullptr;
  if (context.gene_goal) {
    const std::string goals = goal_words(context);
    const std::string horizon = horizon_words(Horizon{context.years});
    if (answer != nullptr)
      std::snprintf(line, sizeof line, "Minimum viable population (%s within %s): N_INI %d\n",
                    goals.c_str(), horizon.c_str(), *result.mvp);
    else
      std::snprintf(line, sizeof line, "No N_INI from 1 to %d was found to keep %s within %s.\n",
                    context.max_n, goals.c_str(), horizon.c_str());
    text += line;
    if (answer != nullptr) {
      text += describe(*answer, context);
      if (const Candidate* below = result.find(*result.mvp - 1)) text += describe(*below, context);
    }
  } else if (answer != nullptr) {
    std::snprintf(line, sizeof line,
                  "Minimum viable population (extinction risk at most %g within %s): N_INI %d\n",
                  context.risk, horizon_words(Horizon{context.years}).c_str(), *result.mvp);
    text += line + describe(*answer, context);
    if (const Candidate* below = result.find(*result.mvp - 1)) text += describe(*below, context);
  } else {
    std::snprintf(line, sizeof line,
                  "No N_INI from 1 to %d was found to keep the extinction risk at most %g within "
                  "%s.\n",
                  context.max_n, context.risk, horizon_words(Horizon{context.years}).c_str());
    text += line;
  }
  if (!result.rising_again.empty()) {
    text += context.gene_goal
                ? "A goal fails again above the answer; these candidates fail it:\n"
                : "The risk rises again above the answer; these candidates fail it:\n";
    for (const int32_t n : result.rising_again) text += describe(*result.find(n), context);
  } else if (answer != nullptr) {
    text += context.gene_goal ? "No candidate tested above the answer fails a goal.\n"
                              : "No candidate tested above the answer fails the risk.\n";
  }
  std::snprintf(
      line, sizeof line,
      "Runs: %lld over %s, in blocks of %d. Seed %llu: block b of candidate "
      "N_INI is seeded with the low 32 bits of SplitMix64(%llu + %llu N_INI + b).\n\n",
      static_cast<long long>(total_runs(result)),
      counted(static_cast<int64_t>(result.candidates.size()), "candidate", "candidates").c_str(),
      context.block_runs, static_cast<unsigned long long>(context.seed),
      static_cast<unsigned long long>(context.seed),
      static_cast<unsigned long long>(kBlocksPerCandidate));
  text += line;
  std::snprintf(line, sizeof line, "%10s  %-9s  %8s  %8s  %9s  %9s  %9s  %6s  %s", "n_ini",
                "verdict", "runs", "extinct", "estimate", "low", "high", "blocks", "first_seed");
  text += line;
  text += context.gene_goal ? "    retained   kept_low  kept_high\n" : "\n";
  for (const Candidate& c : result.candidates) {
    const auto interval = c.interval();
    std::snprintf(line, sizeof line, "%10d  %-9s  %8lld  %8lld  %9.4g  %9s  %9s  %6zu  %-10s",
                  c.n_ini, verdict_text(c.verdict), static_cast<long long>(c.runs),
                  static_cast<long long>(c.extinct_runs), c.estimate().value_or(0),
                  end_text(interval, BoundEnd::kLow, context.risk).c_str(),
                  end_text(interval, BoundEnd::kHigh, context.risk).c_str(), c.block_seeds.size(),
                  c.block_seeds.empty() ? "-" : std::to_string(c.block_seeds.front()).c_str());
    text += line;
    if (context.gene_goal) {
      const auto kept = c.retained_interval().value_or(Interval{0, 0});
      std::snprintf(line, sizeof line, "  %9.4g  %9.4g  %9.4g", c.retained_estimate().value_or(0),
                    kept.low, kept.high);
      text += line;
    }
    // The last column unpadded, as it has always been.
    while (text.ends_with(' ')) text.pop_back();
    text += "\n";
  }
  return text;
}

std::string mvp_report_json(const MvpResult& result, const MvpReportContext& context) {
  const Candidate* answer = result.mvp ? result.find(*result.mvp) : nullptr;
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
  json.key("confidence_sequence_95");
  write_interval(json, answer ? answer->interval() : std::nullopt);
  if (context.gene_goal) {
    json.key("gene_diversity_goal");
    json.number(json_number(*context.gene_goal));
    json.key("risk_goal");
    json.boolean(context.risk_goal);
    write_retained(json, answer);
  }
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

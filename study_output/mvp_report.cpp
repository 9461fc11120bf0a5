/*
 * Writes the report on a search for the smallest N_INI that meets the goals: a headline with the
 * answer or the lack of one, the candidates that bear on it, a note on failures above it, how the
 * runs were seeded, and a table of the candidates. context.gene_goal chooses between two wordings
 * throughout: with it, risk and gene diversity get lines of their own; without it, the risk alone
 * is judged. The functions only format, taking their figures from the result and the context,
 * which must belong to the same search.
 */
#include "study_output/mvp_report.h"

#include <cstdio>

#include "study/horizon_words.h"
#include "study/mvp_bound_text.h"
#include "study/mvp_level.h"
#include "study_output/batch_summary_criterion.h"
#include "study_output/mvp_report_words.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

// An end of a candidate's interval to 4 significant digits, or more where those would show it on
// or past the risk (or the goal) it lies beside.
std::string end_text(const std::optional<Interval>& interval, BoundEnd end, double risk) {
  // No interval reads as 0 at both ends.
  if (!interval) return "0";
  return bound_text(end == BoundEnd::kLow ? interval->low : interval->high, end, risk, {});
}

// A candidate judged on the risk alone: its risk and its verdict on one line.
std::string describe_risk(const Candidate& candidate, const MvpReportContext& context) {
  const double risk = context.risk;
  char line[320];
  const auto interval = candidate.interval();
  // The strings made for the call live until it returns, which is long enough for their c_str()
  // pointers. snprintf cuts a line that outgrows the buffer instead of writing past it.
  std::snprintf(line, sizeof line,
                "  N_INI %d: estimate %.4g, 95%% confidence sequence %s to %s, %lld runs (%s)\n",
                candidate.n_ini, candidate.estimate().value_or(0),
                end_text(interval, BoundEnd::kLow, risk).c_str(),
                end_text(interval, BoundEnd::kHigh, risk).c_str(),
                static_cast<long long>(candidate.runs), verdict_text(candidate.verdict));
  return line;
}

// A candidate judged on gene diversity: its verdict on every goal together first, then the risk
// and the share kept on lines of their own, each with its own verdict where it is a goal, so that
// no verdict stands beside a measure that is not a goal.
std::string describe_goals(const Candidate& c, const MvpReportContext& context) {
  // The stated confidence level and the separate verdicts below all rest on this one alpha, so
  // they agree with each other.
  const double alpha = context_alpha(context);
  const std::string level = level_text(alpha);
  const double goal = *context.gene_goal;
  char line[320];
  std::snprintf(line, sizeof line, "  N_INI %d: %s, %lld runs\n", c.n_ini,
                candidate_verdict_words(c.verdict, context.risk_goal),
                static_cast<long long>(c.runs));
  std::string text = line;
  const auto interval = c.interval();
  // The candidate's own verdict covers the goals together, so the risk's is worked out afresh from
  // its counts. When the risk is not a goal this stays empty and the line says "(not a goal)"
  // instead.
  const std::string risk_verdict =
      context.risk_goal
          ? std::string(" (") +
                verdict_text(sequential_verdict(c.extinct_runs, c.runs, context.risk, alpha)) + ")"
          : "";
  std::snprintf(line, sizeof line,
                "    extinction risk%s: estimate %.4g, %s confidence sequence %s to %s%s\n",
                context.risk_goal ? "" : " (not a goal)", c.estimate().value_or(0), level.c_str(),
                end_text(interval, BoundEnd::kLow, context.risk).c_str(),
                end_text(interval, BoundEnd::kHigh, context.risk).c_str(), risk_verdict.c_str());
  text += line;
  const auto kept = c.retained_interval();
  // The verdict on gene diversity is likewise its own, from the retained sum, the runs and the
  // goal.
  std::snprintf(line, sizeof line,
                "    gene diversity kept: estimate %.4g, %s confidence sequence %s to %s (%s)\n",
                c.retained_estimate().value_or(0), level.c_str(),
                end_text(kept, BoundEnd::kLow, goal).c_str(),
                end_text(kept, BoundEnd::kHigh, goal).c_str(),
                verdict_text(retained_verdict(c.retained_sum, c.runs, goal, alpha)));
  return text + line;
}

// Picks the wording by the goals and adds the criterion's line only for a candidate that has one.
std::string describe(const Candidate& candidate, const MvpReportContext& context) {
  std::string text =
      context.gene_goal ? describe_goals(candidate, context) : describe_risk(candidate, context);
  if (!candidate.criterion) return text;
  return text + ("    criterion " + criterion_words(*candidate.criterion) + "\n");
}

// The goals in words, as the headline gives them.
std::string goal_words(const MvpReportContext& context) {
  // With a gene goal of 0.9, a risk goal and a risk of 0.05 this gives "an expected share of gene
  // diversity of at least 0.9 and the extinction risk at most 0.05". Without a gene goal the risk
  // is named whatever risk_goal says.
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

}  // namespace

// `line` is a buffer used again for each piece, so it must be added to `text` before the next
// snprintf.
std::string mvp_report_text(const MvpResult& result, const MvpReportContext& context) {
  char line[512];
  std::string text;
  // Null when the search found no answer; the branches below test it before they use the answer.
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
      // The candidate one below shows why the answer is not smaller: for an answer of 40 it is 39.
      // It is left out when the result holds no such candidate.
      if (const Candidate* below = result.find(*result.mvp - 1)) text += describe(*below, context);
    }
  } else if (answer != nullptr) {
    std::snprintf(line, sizeof line,
                  "Minimum viable population (extinction risk at most %g within %s): N_INI %d\n",
                  context.risk, horizon_words(Horizon{context.years}).c_str(), *result.mvp);
    text += line + describe(*answer, context);
    // The same neighbour as in the branch with a gene goal, described here on the risk alone.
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
    // Every size listed in rising_again must be among the result's candidates, since the pointer
    // found is used without a test.
    for (const int32_t n : result.rising_again) text += describe(*result.find(n), context);
  } else if (answer != nullptr) {
    // Said only when there is an answer; without one there is no "above" to speak of, and the
    // report goes straight on to the runs.
    text += context.gene_goal ? "No candidate tested above the answer fails a goal.\n"
                              : "No candidate tested above the answer fails the risk.\n";
  }
  // Multiplying N_INI by kBlocksPerCandidate sets the candidates' inputs to SplitMix64 apart, so
  // blocks of two candidates share none while b stays below that constant. The casts match the
  // %lld and %llu of the format.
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
  // Up to first_seed the widths are those of the row format below, so a change to one needs the
  // same change in the other.
  std::snprintf(line, sizeof line, "%10s  %-9s  %8s  %8s  %9s  %9s  %9s  %6s  %s", "n_ini",
                "verdict", "runs", "extinct", "estimate", "low", "high", "blocks", "first_seed");
  text += line;
  // The three columns on gene diversity appear only with a gene goal, under the same condition as
  // their values in the rows.
  text += context.gene_goal ? "    retained   kept_low  kept_high\n" : "\n";
  for (const Candidate& c : result.candidates) {
    const auto interval = c.interval();
    // A candidate without blocks shows "-" for its first seed, and one without an estimate shows
    // 0.
    std::snprintf(line, sizeof line, "%10d  %-9s  %8lld  %8lld  %9.4g  %9s  %9s  %6zu  %-10s",
                  c.n_ini, verdict_text(c.verdict), static_cast<long long>(c.runs),
                  static_cast<long long>(c.extinct_runs), c.estimate().value_or(0),
                  end_text(interval, BoundEnd::kLow, context.risk).c_str(),
                  end_text(interval, BoundEnd::kHigh, context.risk).c_str(), c.block_seeds.size(),
                  c.block_seeds.empty() ? "-" : std::to_string(c.block_seeds.front()).c_str());
    text += line;
    if (context.gene_goal) {
      // Without an interval the ends read 0 and 0, as end_text has it for the risk. These ends are
      // cut to 4 significant digits here, so one very near the goal may look equal to it, unlike
      // in the lines above the table.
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

}  // namespace zentrel

#include "study_output/mvp_report.h"

#include <cstdio>

#include "text/json_text.h"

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

std::string number_or_null(const std::optional<double>& value) {
  return value ? json_number(*value) : "null";
}

std::string interval_json(const std::optional<Interval>& interval) {
  if (!interval) return "null";
  return "{\"low\": " + json_number(interval->low) + ", \"high\": " + json_number(interval->high) +
         "}";
}

int64_t total_runs(const MvpResult& result) {
  int64_t runs = 0;
  for (const Candidate& candidate : result.candidates) runs += candidate.runs;
  return runs;
}

std::string describe(const Candidate& candidate) {
  char line[256];
  const auto interval = candidate.interval();
  std::snprintf(line, sizeof line,
                "  N_INI %d: estimate %.4g, Wilson 95%% interval %.4g to %.4g, %lld runs (%s)\n",
                candidate.n_ini, candidate.estimate().value_or(0), interval ? interval->low : 0.0,
                interval ? interval->high : 0.0, static_cast<long long>(candidate.runs),
                verdict_text(candidate.verdict));
  return line;
}

std::string candidate_json(const Candidate& c) {
  std::string text =
      "{\"n_ini\": " + std::to_string(c.n_ini) + ", \"runs\": " + std::to_string(c.runs) +
      ", \"extinct_runs\": " + std::to_string(c.extinct_runs) +
      ", \"estimate\": " + number_or_null(c.estimate()) +
      ", \"wilson_95\": " + interval_json(c.interval()) + ", \"verdict\": \"" +
      verdict_text(c.verdict) +
      "\", \"seed\": " + (c.block_seeds.empty() ? "null" : std::to_string(c.block_seeds.front())) +
      ", \"block_seeds\": [";
  for (std::size_t b = 0; b < c.block_seeds.size(); ++b)
    text += (b > 0 ? ", " : "") + std::to_string(c.block_seeds[b]);
  return text + "]}";
}

}  // namespace

std::string mvp_report_text(const MvpResult& result, const MvpReportContext& context) {
  char line[512];
  std::string text;
  const Candidate* answer = result.mvp ? result.find(*result.mvp) : nullptr;
  if (answer != nullptr) {
    std::snprintf(line, sizeof line,
                  "Minimum viable population (extinction risk at most %g within 100 years): "
                  "N_INI %d\n",
                  context.risk, *result.mvp);
    text += line + describe(*answer);
    if (const Candidate* below = result.find(*result.mvp - 1)) text += describe(*below);
  } else {
    std::snprintf(line, sizeof line,
                  "No N_INI from 1 to %d was found to keep the extinction risk at most %g within "
                  "100 years.\n",
                  context.max_n, context.risk);
    text += line;
  }
  if (!result.rising_again.empty()) {
    text += "The risk rises again above the answer; these candidates fail it:\n";
    for (const int32_t n : result.rising_again) text += describe(*result.find(n));
  } else if (answer != nullptr) {
    text += "No candidate tested above the answer fails the risk.\n";
  }
  std::snprintf(line, sizeof line,
                "Runs: %lld over %zu candidates, in blocks of %d. Seed %llu: block b of candidate "
                "N_INI is seeded with the low 32 bits of SplitMix64(%llu + 1048576 N_INI + b).\n\n",
                static_cast<long long>(total_runs(result)), result.candidates.size(),
                context.block_runs, static_cast<unsigned long long>(context.seed),
                static_cast<unsigned long long>(context.seed));
  text += line;
  std::snprintf(line, sizeof line, "%10s  %-9s  %8s  %8s  %9s  %9s  %9s  %6s  %s\n", "n_ini",
                "verdict", "runs", "extinct", "estimate", "low", "high", "blocks", "first_seed");
  text += line;
  for (const Candidate& c : result.candidates) {
    const auto interval = c.interval();
    std::snprintf(line, sizeof line, "%10d  %-9s  %8lld  %8lld  %9.4g  %9.4g  %9.4g  %6zu  %s\n",
                  c.n_ini, verdict_text(c.verdict), static_cast<long long>(c.runs),
                  static_cast<long long>(c.extinct_runs), c.estimate().value_or(0),
                  interval ? interval->low : 0.0, interval ? interval->high : 0.0,
                  c.block_seeds.size(),
                  c.block_seeds.empty() ? "-" : std::to_string(c.block_seeds.front()).c_str());
    text += line;
  }
  return text;
}

std::string mvp_report_json(const MvpResult& result, const MvpReportContext& context) {
  const Candidate* answer = result.mvp ? result.find(*result.mvp) : nullptr;
  const Candidate* below = result.mvp ? result.find(*result.mvp - 1) : nullptr;
  std::string text = "{\"mvp\": " + (result.mvp ? std::to_string(*result.mvp) : "null") +
                     ", \"risk\": " + json_number(context.risk) +
                     ", \"estimate\": " + (answer ? number_or_null(answer->estimate()) : "null") +
                     ", \"wilson_95\": " + (answer ? interval_json(answer->interval()) : "null") +
                     ", \"runs\": " + std::to_string(total_runs(result)) +
                     ", \"seed\": " + std::to_string(context.seed) +
                     ", \"block_runs\": " + std::to_string(context.block_runs) +
                     ", \"below\": " + (below ? candidate_json(*below) : "null") +
                     ", \"rising_again\": [";
  for (std::size_t i = 0; i < result.rising_again.size(); ++i)
    text += (i > 0 ? ", " : "") + std::to_string(result.rising_again[i]);
  text += "], \"candidates\": [";
  for (std::size_t i = 0; i < result.candidates.size(); ++i)
    text += (i > 0 ? ",\n    " : "\n    ") + candidate_json(result.candidates[i]);
  return text + "\n  ]}\n";
}

}  // namespace zentrel

// zentrel-batch's summary: its lines and JSON members, the extinction estimate with its Wilson
// interval worked out by hand, the scenario's measures over years and runs, and the projection.

#include "study_output/batch_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/force_counts.h"
namespace zentrel {
namespace {

using testing::force_count;

// One of four runs died out; the sizes after year 100 sum to 90. No parameter was read.
BatchReport four_runs(const BatchState& state) {
  BatchReport report;
  report.seed = 12;
  report.state = &state;
  report.parameters_read = 0;
  report.tally = {.runs = 4, .extinct_runs = 1, .final_size_sum = 90};
  report.results_file = "out.txt";
  report.draws = 5;
  return report;
}

// The value of the text summary's line `label`, or "missing".
std::string value_of(const std::string& text, const std::string& label) {
  std::string padded = label;
  padded.resize(25, ' ');
  const auto at = text.find(padded + " ");
  if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) return "missing";
  const auto start = at + padded.size() + 1;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(BatchSummary, GivesTheRunsTheEstimateAndItsWilsonInterval) {
  const BatchState state;
  const std::string text = summary_text(four_runs(state), "");
  EXPECT_EQ(value_of(text, "status"), "completed");
  EXPECT_EQ(value_of(text, "n-ini"), "not read");
  EXPECT_EQ(value_of(text, "runs"), "4");
  EXPECT_EQ(value_of(text, "extinct runs"), "1");
  EXPECT_EQ(value_of(text, "extinction estimate"), "0.25");
  // Wilson, 1 of 4: centre (0.25 + z²/8) / (1 + z²/4) = 0.3725, half width 0.3269.
  EXPECT_EQ(value_of(text, "wilson 95% interval"), "0.0456 to 0.6994");
  EXPECT_EQ(value_of(text, "mean size after year 100"), "22.5000");
  EXPECT_EQ(value_of(text, "draws"), "5");
  // Without a scenario or a projection, nothing after the draws.
  EXPECT_TRUE(text.ends_with("draws                     5\n")) << text;
}

TEST(BatchSummary, SaysHowTheBatchEnded) {
  const BatchState state;
  BatchReport report = four_runs(state);
  report.interrupted_by = 15;
  EXPECT_EQ(value_of(summary_text(report, "SIGTERM"), "status"), "interrupted by SIGTERM");
  EXPECT_EQ(nlohmann::json::parse(summary_json(report))["status"], "interrupted");
  report.error = "disk full";
  EXPECT_EQ(value_of(summary_text(report, "SIGTERM"), "status"), "ended by error: disk full");
  EXPECT_EQ(nlohmann::json::parse(summary_json(report))["error"], "disk full");
}

TEST(BatchSummary, WithoutRunsHasNoEstimate) {
  const BatchState state;
  BatchReport report = four_runs(state);
  report.tally = {};
  const std::string text = summary_text(report, "");
  EXPECT_EQ(value_of(text, "extinction estimate"), "none");
  EXPECT_EQ(value_of(text, "wilson 95% interval"), "none");
  EXPECT_EQ(value_of(text, "mean size after year 100"), "none");
  const auto json = nlohmann::json::parse(summary_json(report));
  EXPECT_TRUE(json["wilson_95"].is_null());
  EXPECT_TRUE(json["mean_final_size"].is_null());
  EXPECT_TRUE(json["extinction_estimate"].is_null());
  EXPECT_TRUE(json["extinction_probability"].is_null());
}

// The JSON keeps the window's two-decimal text and beside it the estimate itself: extinct runs
// over runs, read back as the very double the division gives.
struct ProbabilityCase {
  const char* name;
  int64_t extinct_runs;
  int64_t runs;
  const char* text;
};

class ExtinctionProbability : public ::testing::TestWithParam<ProbabilityCase> {};

TEST_P(ExtinctionProbability, IsTheShareAtFullPrecisionBesideTheRoundedText) {
  const ProbabilityCase& c = GetParam();
  const BatchState state;
  BatchReport report = four_runs(state);
  report.tally = {.runs = c.runs, .extinct_runs = c.extinct_runs, .final_size_sum = 0};
  const auto json = nlohmann::json::parse(summary_json(report));
  EXPECT_EQ(json["extinction_estimate"], c.text);
  ASSERT_TRUE(json["extinction_probability"].is_number());
  const double probability = json["extinction_probability"].get<double>();
  EXPECT_EQ(probability, static_cast<double>(c.extinct_runs) / static_cast<double>(c.runs));
  // Unlike the text, the number lies inside its Wilson interval.
  EXPECT_LE(json["wilson_95"]["low"].get<double>(), probability);
  EXPECT_LE(probability, json["wilson_95"]["high"].get<double>());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtinctionProbability,
    ::testing::Values(ProbabilityCase{"OneOfFour", 1, 4, "0.25"},
                      ProbabilityCase{"OneOfThree", 1, 3, "0.33"},
                      // 0.0708 rounds to 0.07; the number keeps its four digits.
                      ProbabilityCase{"SevenHundredEightOfTenThousand", 708, 10000, "0.07"},
                      ProbabilityCase{"NoneExtinct", 0, 10, "0.00"},
                      ProbabilityCase{"AllExtinct", 10, 10, "1.00"}),
    [](const ::testing::TestParamInfo<ProbabilityCase>& info) { return info.param.name; });

TEST(BatchSummary, TheScenarioShareIsOverItsYearsAndTheShortfallOverTheRuns) {
  const BatchState state;
  const ScenarioSettings off;
  BatchReport report = four_runs(state);
  report.scenario = &off;
  report.scenario_tally.years = 400;
  force_count(report.scenario_tally, "catastrophe_year_share") = 30;
  force_count(report.scenario_tally, "harvest_shortfall_mean") = 10;
  const std::string text = summary_text(report, "");
  EXPECT_EQ(value_of(text, "catastrophe year share"), "0.075");
  EXPECT_EQ(value_of(text, "mean harvest shortfall"), "2.5");
  const auto json = nlohmann::json::parse(summary_json(report))["scenario"];
  EXPECT_EQ(json["catastrophe_year_share"], 0.075);
  EXPECT_EQ(json["harvest_shortfall_mean"], 2.5);
  // A run whose years were counted but whose lines did not reach the file: no completed run.
  report.tally = {};
  report.scenario_tally = {};
  report.scenario_tally.years = 100;
  force_count(report.scenario_tally, "catastrophe_year_share") = 5;
  force_count(report.scenario_tally, "harvest_shortfall_mean") = 3;
  const std::string unfinished = summary_text(report, "");
  EXPECT_EQ(value_of(unfinished, "catastrophe year share"), "0.05");
  EXPECT_EQ(value_of(unfinished, "mean harvest shortfall"), "none");
}

TEST(BatchSummary, TheProjectionGivesItsFiguresAndTheRunsGrowthRate) {
  const BatchState state;
  BatchReport report = four_runs(state);
  report.projection = ProjectionFigures{.growth = std::nullopt, .n_equilibrium = 50.0};
  report.growth.add(10, 20);  // ln 2
  report.growth.add(20, 10);  // -ln 2: the mean 0, the sd sqrt(2) ln 2
  const std::string text = summary_text(report, "");
  EXPECT_EQ(value_of(text, "det_lambda"), "none");
  EXPECT_EQ(value_of(text, "det_generation_time"), "none");
  EXPECT_EQ(value_of(text, "det_n_equilibrium"), "50");
  EXPECT_EQ(value_of(text, "r_stochastic"), "0");
  EXPECT_NEAR(std::stod(value_of(text, "r_stochastic_sd")), std::sqrt(2.0) * std::log(2.0), 1e-15);
  const auto json = nlohmann::json::parse(summary_json(report))["projection"];
  EXPECT_TRUE(json["det_r"].is_null());
  EXPECT_EQ(json["det_n_equilibrium"], 50.0);
  EXPECT_EQ(json["r_stochastic"], 0.0);
}

}  // namespace
}  // namespace zentrel
